-- The query object's node rows of a matching run, each with its partner node of the other object.
-- Shipped empty.
CREATE TABLE tbl_QueriedObj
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
    MatchedObjValue      VARCHAR(255)          ,
    MatchedObjFreq       VARCHAR(50)           ,
    MatchedObjURL        VARCHAR(255)          ,
    MObjNodeID           INTEGER               ,
    MObjComment          VARCHAR(255)          ,
    Matchtype            VARCHAR(100)          );
CREATE INDEX index_NodeID ON tbl_QueriedObj (NodeID);
