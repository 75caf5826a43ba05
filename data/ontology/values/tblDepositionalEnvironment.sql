-- Value hierarchy of the domain DepositionalEnvironment, used by DepositionalEnvironment.
CREATE TABLE tblDepositionalEnvironment
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    DepositionalEnvironment VARCHAR(100) NOT NULL,
    DepositionalEnvironmentCom VARCHAR(255),
    DepositionalEnvironmentInc BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblDepositionalEnvironment (NodeID);
CREATE INDEX index_ParentNodeID ON tblDepositionalEnvironment (ParentNodeID);

INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (1, 0, 'depositional environment', False);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (2, 1, 'marine', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (3, 2, 'deep marine', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (4, 3, 'submarine volcanic', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (5, 3, 'anoxic basin', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (6, 3, 'abyssal plain', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (7, 2, 'shallow marine', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (8, 7, 'carbonate platform', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (9, 7, 'reef', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (10, 7, 'continental shelf sea', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (11, 1, 'transitional', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (12, 11, 'deltaic', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (13, 11, 'tidal flat', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (14, 11, 'sabkha', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (15, 1, 'continental', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (16, 15, 'fluvial', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (17, 15, 'lacustrine', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (18, 15, 'alluvial fan', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (19, 15, 'eolian', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (20, 15, 'subaerial volcanic', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (21, 1, 'magmatic', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (22, 21, 'plutonic', True);
INSERT INTO tblDepositionalEnvironment (NodeID, ParentNodeID, DepositionalEnvironment, DepositionalEnvironmentInc) VALUES (23, 21, 'subvolcanic', True);
