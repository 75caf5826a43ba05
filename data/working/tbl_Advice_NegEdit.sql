-- Advice of the last advice computation (NegEdit list): advice text, details sentence, score and
-- rank. Details sentences can run past 255 characters. Shipped empty.
CREATE TABLE tbl_Advice_NegEdit
   (Advice               MEMO                  ,
    Details              MEMO                  ,
    Score                DOUBLE                ,
    Rank                 INTEGER               );
