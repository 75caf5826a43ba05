-- The two-sided results table: a query half (Q columns) and a match half (M columns) per row;
-- match nodes carry negated ids. Columns the user adds begin with user_. Shipped empty.
CREATE TABLE tbl_Results
   (NodeID               INTEGER               ,
    ParentNodeID         INTEGER               ,
    Attribute            VARCHAR(50)           ,
    MatchType            VARCHAR(100)          ,
    NodeType             VARCHAR(15)           ,
    QNID                 INTEGER               ,
    QPNID                INTEGER               ,
    QAtt                 VARCHAR(50)           ,
    QValue               VARCHAR(255)          ,
    QFreq                VARCHAR(50)           ,
    QRef                 VARCHAR(38)           ,
    QRefNum              VARCHAR(10)           ,
    QRefURL              VARCHAR(255)          ,
    QKBElement           VARCHAR(255)          ,
    QComment             VARCHAR(255)          ,
    MNID                 INTEGER               ,
    MPNID                INTEGER               ,
    MAtt                 VARCHAR(50)           ,
    MValue               VARCHAR(255)          ,
    MFreq                VARCHAR(50)           ,
    MKBElement           VARCHAR(255)          ,
    MComment             VARCHAR(255)          ,
    MRef                 VARCHAR(38)           ,
    MRefNum              VARCHAR(10)           ,
    MRefURL              VARCHAR(255)          );
CREATE INDEX index_NodeID ON tbl_Results (NodeID);
CREATE INDEX index_ParentNodeID ON tbl_Results (ParentNodeID);
