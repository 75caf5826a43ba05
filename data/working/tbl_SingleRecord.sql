-- The fields of the node row last shown in the record viewer, as label and value. Shipped empty.
CREATE TABLE tbl_SingleRecord
   (FieldName            VARCHAR(50)           ,
    FieldValue           MEMO                  );
