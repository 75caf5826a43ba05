-- The score settings of the matching rules: the value in force (Score) and the shipped value
-- (DefaultScore) of each kind of score and frequency. The rows are the rule program's defaults,
-- loaded by the generator from rules/default_scores.csv.
CREATE TABLE tbl_PrologScores
   (ScoreType            VARCHAR(50)   NOT NULL,
    ScoreReason          VARCHAR(255)          ,
    Score                DOUBLE        NOT NULL,
    Frequency            VARCHAR(15)   NOT NULL,
    DefaultScore         DOUBLE        NOT NULL);
CREATE UNIQUE INDEX index_ScoreKey ON tbl_PrologScores (ScoreType, Frequency);
