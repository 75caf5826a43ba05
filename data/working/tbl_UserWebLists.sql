-- The user's own description lists (ListType 0 instances, 1 models). Shipped empty.
CREATE TABLE tbl_UserWebLists
   (ListType             INTEGER       NOT NULL,
    DisplayName          VARCHAR(255)  NOT NULL,
    URL                  VARCHAR(255)  NOT NULL,
    Comment              MEMO                  );
