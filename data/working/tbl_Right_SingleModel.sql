-- In Focus table of the right models pane: the node rows of the object in focus, each with a
-- one-line summary of its reference. Shipped empty.
CREATE TABLE tbl_Right_SingleModel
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
    RefSummary           VARCHAR(100)          ,
    Ref                  VARCHAR(38)           ,
    RefNum               VARCHAR(10)           ,
    Comment              VARCHAR(255)          ,
    ResponsibleAuthority VARCHAR(100)          ,
    OntVerIn             INTEGER               ,
    OntVerOut            INTEGER               );
CREATE INDEX index_NodeID ON tbl_Right_SingleModel (NodeID);
CREATE INDEX index_ParentNodeID ON tbl_Right_SingleModel (ParentNodeID);
