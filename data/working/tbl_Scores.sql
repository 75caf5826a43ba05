-- The ranking of the last run: one row per match object. Shipped empty.
CREATE TABLE tbl_Scores
   (MatchObject          VARCHAR(255)          ,
    OverallScore         DOUBLE                ,
    Rank                 INTEGER               ,
    Penalties            DOUBLE                ,
    Rewards              DOUBLE                );
