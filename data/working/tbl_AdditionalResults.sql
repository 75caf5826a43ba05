-- The already-matched items of a run: match node, query node and the prefixed match type.
-- Shipped empty.
CREATE TABLE tbl_AdditionalResults
   (MObjNodeID           INTEGER               ,
    QObjNodeID           INTEGER               ,
    MatchType            VARCHAR(100)          );
