-- The parking table: data controls are pointed at it before their files are closed or compacted.
-- It has the key and parent columns that the bound trees read. Shipped empty.
CREATE TABLE tbl_Dummy
   (NodeID               COUNTER               ,
    ParentNodeID         INTEGER       NOT NULL);
