-- Value hierarchy of the domain Mineral, used by Mineral, OreMineral, GangueMineral, AlterationMineral, SupergeneMineral.
CREATE TABLE tblMineral
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    Mineral           VARCHAR(100) NOT NULL,
    MineralCom        VARCHAR(255),
    MineralInc        BIT          NOT NULL,
    OreMineralCom     VARCHAR(255),
    OreMineralInc     BIT          NOT NULL,
    GangueMineralCom  VARCHAR(255),
    GangueMineralInc  BIT          NOT NULL,
    AlterationMineralCom VARCHAR(255),
    AlterationMineralInc BIT          NOT NULL,
    SupergeneMineralCom VARCHAR(255),
    SupergeneMineralInc BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblMineral (NodeID);
CREATE INDEX index_ParentNodeID ON tblMineral (ParentNodeID);

INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (1, 0, 'mineral', False, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (2, 1, 'native elements', True, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (3, 2, 'gold', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (4, 3, 'electrum', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (5, 2, 'silver', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (6, 2, 'native copper', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralCom, OreMineralCom, GangueMineralCom, AlterationMineralCom, SupergeneMineralCom, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (7, 2, 'platinum-group minerals', 'alloys, arsenides and sulfides of the platinum-group elements', 'alloys, arsenides and sulfides of the platinum-group elements', 'alloys, arsenides and sulfides of the platinum-group elements', 'alloys, arsenides and sulfides of the platinum-group elements', 'alloys, arsenides and sulfides of the platinum-group elements', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (8, 7, 'sperrylite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (9, 7, 'cooperite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (10, 1, 'sulfides', True, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (11, 10, 'iron sulfides', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (12, 11, 'pyrite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (13, 11, 'marcasite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (14, 11, 'pyrrhotite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (15, 10, 'copper sulfides', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (16, 15, 'chalcopyrite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (17, 15, 'bornite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (18, 15, 'chalcocite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (19, 15, 'covellite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (20, 15, 'digenite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (21, 15, 'cubanite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (22, 10, 'sphalerite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (23, 10, 'galena', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (24, 10, 'molybdenite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (25, 10, 'arsenopyrite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (26, 10, 'nickel sulfides', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (27, 26, 'pentlandite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (28, 26, 'millerite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralCom, OreMineralCom, GangueMineralCom, AlterationMineralCom, SupergeneMineralCom, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (29, 10, 'acanthite', 'argentite above 177 C', 'argentite above 177 C', 'argentite above 177 C', 'argentite above 177 C', 'argentite above 177 C', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (30, 10, 'cinnabar', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (31, 10, 'stibnite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (32, 10, 'realgar', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (33, 10, 'orpiment', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (34, 1, 'sulfosalts', True, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (35, 34, 'silver sulfosalts', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (36, 35, 'pyrargyrite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (37, 35, 'proustite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (38, 35, 'polybasite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (39, 34, 'tetrahedrite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (40, 34, 'tennantite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (41, 34, 'enargite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (42, 1, 'tellurides', True, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (43, 42, 'calaverite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (44, 42, 'sylvanite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (45, 42, 'hessite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (46, 1, 'oxides', True, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (47, 46, 'magnetite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (48, 46, 'hematite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (49, 48, 'specularite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (50, 46, 'chromite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (51, 46, 'ilmenite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (52, 46, 'rutile', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (53, 46, 'cassiterite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (54, 46, 'uraninite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (55, 54, 'pitchblende', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (56, 46, 'cuprite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (57, 46, 'brannerite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (58, 1, 'hydroxides', True, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (59, 58, 'goethite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralCom, OreMineralCom, GangueMineralCom, AlterationMineralCom, SupergeneMineralCom, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (60, 58, 'limonite', 'a mixture of iron hydroxides', 'a mixture of iron hydroxides', 'a mixture of iron hydroxides', 'a mixture of iron hydroxides', 'a mixture of iron hydroxides', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (61, 1, 'carbonates', True, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (62, 61, 'calcite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (63, 61, 'dolomite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (64, 61, 'ankerite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (65, 61, 'siderite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (66, 61, 'rhodochrosite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (67, 61, 'malachite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (68, 61, 'azurite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (69, 61, 'smithsonite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (70, 61, 'cerussite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (71, 1, 'sulfates', True, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (72, 71, 'barite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (73, 71, 'gypsum', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (74, 71, 'anhydrite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (75, 71, 'alunite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (76, 71, 'jarosite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (77, 71, 'anglesite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (78, 1, 'tungstates and molybdates', True, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (79, 78, 'scheelite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (80, 78, 'wolframite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (81, 78, 'wulfenite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (82, 1, 'phosphates', True, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (83, 82, 'apatite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (84, 82, 'monazite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (85, 1, 'halides', True, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (86, 85, 'fluorite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (87, 1, 'silicates', True, False, False, False, False);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (88, 87, 'silica minerals', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (89, 88, 'quartz', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (90, 88, 'chalcedony', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (91, 88, 'opal', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (92, 87, 'feldspars', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (93, 92, 'K-feldspar', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (94, 93, 'adularia', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (95, 93, 'orthoclase', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (96, 93, 'microcline', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (97, 92, 'plagioclase', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (98, 97, 'albite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (99, 87, 'micas', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (100, 99, 'muscovite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (101, 100, 'sericite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (102, 100, 'fuchsite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (103, 99, 'biotite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (104, 99, 'phlogopite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (105, 87, 'clay minerals', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (106, 105, 'kaolinite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (107, 105, 'dickite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (108, 105, 'montmorillonite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (109, 105, 'illite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (110, 87, 'chlorite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (111, 87, 'serpentine', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (112, 87, 'talc', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (113, 87, 'pyrophyllite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (114, 87, 'epidote', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (115, 87, 'garnet', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (116, 115, 'andradite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (117, 115, 'grossular', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (118, 87, 'pyroxene', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (119, 118, 'diopside', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (120, 118, 'hedenbergite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (121, 118, 'orthopyroxene', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (122, 87, 'amphibole', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (123, 122, 'actinolite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (124, 122, 'tremolite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (125, 122, 'hornblende', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (126, 87, 'olivine', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (127, 87, 'tourmaline', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (128, 87, 'coffinite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (129, 87, 'chrysocolla', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (130, 87, 'wollastonite', True, True, True, True, True);
INSERT INTO tblMineral (NodeID, ParentNodeID, Mineral, MineralInc, OreMineralInc, GangueMineralInc, AlterationMineralInc, SupergeneMineralInc) VALUES (131, 87, 'topaz', True, True, True, True, True);
