-- Value hierarchy of the domain DepositType, used by AssociatedDepositType.
CREATE TABLE tblDepositType
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    DepositType       VARCHAR(100) NOT NULL,
    AssociatedDepositTypeCom VARCHAR(255),
    AssociatedDepositTypeInc BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblDepositType (NodeID);
CREATE INDEX index_ParentNodeID ON tblDepositType (ParentNodeID);

INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (1, 0, 'deposit type', False);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (2, 1, 'magmatic deposit', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (3, 2, 'podiform chromite', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (4, 2, 'stratiform chromite', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (5, 2, 'magmatic Ni-Cu sulfide', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (6, 1, 'porphyry deposit', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (7, 6, 'porphyry Cu', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (8, 6, 'porphyry Cu-Au', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (9, 6, 'porphyry Mo', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (10, 1, 'skarn deposit', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (11, 10, 'Cu skarn', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (12, 10, 'Zn-Pb skarn', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (13, 10, 'W skarn', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (14, 10, 'Fe skarn', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (15, 1, 'epithermal deposit', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (16, 15, 'low-sulfidation epithermal Au-Ag', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (17, 15, 'high-sulfidation epithermal', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (18, 15, 'hot-spring Au-Ag', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (19, 1, 'vein and replacement deposit', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (20, 19, 'polymetallic vein', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (21, 19, 'polymetallic replacement', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (22, 19, 'low-sulfide Au-quartz vein', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (23, 1, 'volcanogenic massive sulfide', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (24, 23, 'Cyprus massive sulfide', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (25, 23, 'Kuroko massive sulfide', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (26, 23, 'Besshi massive sulfide', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (27, 1, 'sediment-hosted deposit', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (28, 27, 'sedimentary exhalative Zn-Pb', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (29, 27, 'Mississippi Valley-type Zn-Pb', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (30, 27, 'sediment-hosted Cu', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (31, 27, 'Carlin-type Au', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (32, 1, 'iron oxide deposit', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (33, 32, 'iron oxide-copper-gold', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (34, 32, 'Kiruna-type iron oxide-apatite', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (35, 1, 'uranium deposit', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (36, 35, 'unconformity U', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (37, 35, 'sandstone U', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (38, 1, 'surficial deposit', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (39, 38, 'placer Au', True);
INSERT INTO tblDepositType (NodeID, ParentNodeID, DepositType, AssociatedDepositTypeInc) VALUES (40, 38, 'laterite Ni', True);
