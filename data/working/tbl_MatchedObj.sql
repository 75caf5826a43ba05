-- The current match object's node rows of a matching run, each with its partner node of the other object.
-- Shipped empty.
CREATE TABLE tbl_MatchedObj
   (NodeID               INTEGER       NOT NULL,
    ParentNodeID         INTEGER       NOT NULL,
    NodeType             VARCHAR(15)   NOT NULL,
    Attribute            VARCHAR(50)   NOT NULL,
    NodeValue            VARCHAR(255)          ,
    Frequency            VARCHAR(15)           ,
    KBElement            VARCHAR(255)          ,
    DateAdded            DATE                  ,
    DateModified         DATE                  ,
    EntBy                VARCHAR(5)            ,
    RefURL               VARCHAR(255)          ,
    Ref                  VARCHAR(38)           ,
    RefNum               VARCHAR(10)           ,
    Comment              VARCHAR(255)          ,
    ResponsibleAuthority VARCHAR(100)          ,
    OntVerIn             INTEGER               ,
    OntVerOut            INTEGER               ,
    QueriedObjValue      VARCHAR(255)          ,
    QueriedObjFreq       VARCHAR(50)           ,
    QueriedObjURL        VARCHAR(255)          ,
    QObjNodeID           INTEGER               ,
    QObjComment          VARCHAR(255)          ,
    Matchtype            VARCHAR(100)          );
CREATE INDEX index_NodeID ON tbl_MatchedObj (NodeID);
