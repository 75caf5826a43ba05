-- Advice of the last advice computation (NegAdd list): advice text, details sentence, score and
-- rank. Details sentences can run past 255 characters. Shipped empty.
CREATE TABLE tbl_Advice_NegAdd
   (Advice               MEMO                  ,
    Details              MEMO                  ,
    Score                DOUBLE                ,
    Rank                 INTEGER               );
