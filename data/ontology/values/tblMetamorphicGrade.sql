-- Value hierarchy of the domain MetamorphicGrade, used by MetamorphicGrade.
CREATE TABLE tblMetamorphicGrade
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    MetamorphicGrade  VARCHAR(100) NOT NULL,
    MetamorphicGradeCom VARCHAR(255),
    MetamorphicGradeInc BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblMetamorphicGrade (NodeID);
CREATE INDEX index_ParentNodeID ON tblMetamorphicGrade (ParentNodeID);

INSERT INTO tblMetamorphicGrade (NodeID, ParentNodeID, MetamorphicGrade, MetamorphicGradeInc) VALUES (1, 0, 'metamorphic grade', False);
INSERT INTO tblMetamorphicGrade (NodeID, ParentNodeID, MetamorphicGrade, MetamorphicGradeInc) VALUES (2, 1, 'unmetamorphosed', True);
INSERT INTO tblMetamorphicGrade (NodeID, ParentNodeID, MetamorphicGrade, MetamorphicGradeInc) VALUES (3, 1, 'low grade', True);
INSERT INTO tblMetamorphicGrade (NodeID, ParentNodeID, MetamorphicGrade, MetamorphicGradeInc) VALUES (4, 3, 'zeolite facies', True);
INSERT INTO tblMetamorphicGrade (NodeID, ParentNodeID, MetamorphicGrade, MetamorphicGradeInc) VALUES (5, 3, 'prehnite-pumpellyite facies', True);
INSERT INTO tblMetamorphicGrade (NodeID, ParentNodeID, MetamorphicGrade, MetamorphicGradeInc) VALUES (6, 3, 'greenschist facies', True);
INSERT INTO tblMetamorphicGrade (NodeID, ParentNodeID, MetamorphicGrade, MetamorphicGradeInc) VALUES (7, 1, 'medium grade', True);
INSERT INTO tblMetamorphicGrade (NodeID, ParentNodeID, MetamorphicGrade, MetamorphicGradeInc) VALUES (8, 7, 'amphibolite facies', True);
INSERT INTO tblMetamorphicGrade (NodeID, ParentNodeID, MetamorphicGrade, MetamorphicGradeInc) VALUES (9, 7, 'blueschist facies', True);
INSERT INTO tblMetamorphicGrade (NodeID, ParentNodeID, MetamorphicGrade, MetamorphicGradeInc) VALUES (10, 1, 'high grade', True);
INSERT INTO tblMetamorphicGrade (NodeID, ParentNodeID, MetamorphicGrade, MetamorphicGradeInc) VALUES (11, 10, 'granulite facies', True);
INSERT INTO tblMetamorphicGrade (NodeID, ParentNodeID, MetamorphicGrade, MetamorphicGradeInc) VALUES (12, 10, 'eclogite facies', True);
