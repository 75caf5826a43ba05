-- Value hierarchy of the domain GeologicAge, used by Age, HostRockAge, IntrusionAge, MineralizationAge.
CREATE TABLE tblGeologicAge
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    GeologicAge       VARCHAR(100) NOT NULL,
    AgeCom            VARCHAR(255),
    AgeInc            BIT          NOT NULL,
    HostRockAgeCom    VARCHAR(255),
    HostRockAgeInc    BIT          NOT NULL,
    IntrusionAgeCom   VARCHAR(255),
    IntrusionAgeInc   BIT          NOT NULL,
    MineralizationAgeCom VARCHAR(255),
    MineralizationAgeInc BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblGeologicAge (NodeID);
CREATE INDEX index_ParentNodeID ON tblGeologicAge (ParentNodeID);

INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (1, 0, 'geologic time', False, False, False, False);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (2, 1, 'Phanerozoic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (3, 2, 'Cenozoic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (4, 3, 'Quaternary', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (5, 4, 'Holocene', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (6, 4, 'Pleistocene', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (7, 3, 'Neogene', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (8, 7, 'Pliocene', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (9, 7, 'Miocene', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (10, 3, 'Paleogene', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (11, 10, 'Oligocene', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (12, 10, 'Eocene', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (13, 10, 'Paleocene', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (14, 2, 'Mesozoic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (15, 14, 'Cretaceous', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (16, 15, 'Late Cretaceous', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (17, 15, 'Early Cretaceous', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (18, 14, 'Jurassic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (19, 18, 'Late Jurassic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (20, 18, 'Middle Jurassic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (21, 18, 'Early Jurassic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (22, 14, 'Triassic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (23, 22, 'Late Triassic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (24, 22, 'Middle Triassic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (25, 22, 'Early Triassic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (26, 2, 'Paleozoic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (27, 26, 'Permian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (28, 27, 'Lopingian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (29, 27, 'Guadalupian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (30, 27, 'Cisuralian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (31, 26, 'Carboniferous', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (32, 31, 'Pennsylvanian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (33, 31, 'Mississippian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (34, 26, 'Devonian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (35, 34, 'Late Devonian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (36, 34, 'Middle Devonian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (37, 34, 'Early Devonian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (38, 26, 'Silurian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (39, 38, 'Pridoli', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (40, 38, 'Ludlow', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (41, 38, 'Wenlock', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (42, 38, 'Llandovery', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (43, 26, 'Ordovician', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (44, 43, 'Late Ordovician', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (45, 43, 'Middle Ordovician', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (46, 43, 'Early Ordovician', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (47, 26, 'Cambrian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (48, 47, 'Furongian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (49, 47, 'Miaolingian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (50, 47, 'Terreneuvian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (51, 1, 'Proterozoic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (52, 51, 'Neoproterozoic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (53, 52, 'Ediacaran', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (54, 52, 'Cryogenian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (55, 52, 'Tonian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (56, 51, 'Mesoproterozoic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (57, 56, 'Stenian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (58, 56, 'Ectasian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (59, 56, 'Calymmian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (60, 51, 'Paleoproterozoic', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (61, 60, 'Statherian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (62, 60, 'Orosirian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (63, 60, 'Rhyacian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (64, 60, 'Siderian', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (65, 1, 'Archean', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (66, 65, 'Neoarchean', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (67, 65, 'Mesoarchean', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (68, 65, 'Paleoarchean', True, True, True, True);
INSERT INTO tblGeologicAge (NodeID, ParentNodeID, GeologicAge, AgeInc, HostRockAgeInc, IntrusionAgeInc, MineralizationAgeInc) VALUES (69, 65, 'Eoarchean', True, True, True, True);
