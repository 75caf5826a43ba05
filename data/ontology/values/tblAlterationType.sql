-- Value hierarchy of the domain AlterationType, used by AlterationType, Alteration.
CREATE TABLE tblAlterationType
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    AlterationType    VARCHAR(100) NOT NULL,
    AlterationTypeCom VARCHAR(255),
    AlterationTypeInc BIT          NOT NULL,
    AlterationCom     VARCHAR(255),
    AlterationInc     BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblAlterationType (NodeID);
CREATE INDEX index_ParentNodeID ON tblAlterationType (ParentNodeID);

INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (1, 0, 'alteration', False, False);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (2, 1, 'alkali alteration', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (3, 2, 'potassic', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (4, 2, 'sodic', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (5, 4, 'albitization', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (6, 2, 'sodic-calcic', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (7, 1, 'hydrolytic alteration', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (8, 7, 'phyllic', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (9, 7, 'intermediate argillic', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (10, 7, 'advanced argillic', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (11, 1, 'propylitic', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (12, 1, 'silicification', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (13, 12, 'jasperoid', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (14, 1, 'carbonate alteration', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (15, 14, 'dolomitization', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (16, 14, 'ankerite-carbonate alteration', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (17, 14, 'decarbonatization', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (18, 1, 'calc-silicate alteration', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (19, 18, 'prograde skarn', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (20, 18, 'retrograde skarn', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (21, 1, 'iron oxide alteration', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (22, 21, 'magnetite alteration', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (23, 21, 'hematite alteration', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (24, 1, 'hydration alteration', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (25, 24, 'chloritization', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (26, 24, 'serpentinization', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (27, 24, 'talc-carbonate alteration', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (28, 1, 'boron alteration', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (29, 28, 'tourmalinization', True, True);
INSERT INTO tblAlterationType (NodeID, ParentNodeID, AlterationType, AlterationTypeInc, AlterationInc) VALUES (30, 1, 'greisen', True, True);
