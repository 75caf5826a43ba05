-- Value hierarchy of the domain RockType, used by RockType, HostRock, AssociatedRock, IntrusiveRock.
CREATE TABLE tblRockType
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    RockType          VARCHAR(100) NOT NULL,
    RockTypeCom       VARCHAR(255),
    RockTypeInc       BIT          NOT NULL,
    HostRockCom       VARCHAR(255),
    HostRockInc       BIT          NOT NULL,
    AssociatedRockCom VARCHAR(255),
    AssociatedRockInc BIT          NOT NULL,
    IntrusiveRockCom  VARCHAR(255),
    IntrusiveRockInc  BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblRockType (NodeID);
CREATE INDEX index_ParentNodeID ON tblRockType (ParentNodeID);

INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (1, 0, 'rock', False, False, False, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (2, 1, 'igneous rock', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (3, 2, 'plutonic rock', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (4, 3, 'felsic plutonic rock', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (5, 4, 'granite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (6, 5, 'alkali-feldspar granite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (7, 5, 'monzogranite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (8, 4, 'granodiorite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (9, 4, 'tonalite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (10, 4, 'quartz monzonite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (11, 4, 'syenite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (12, 4, 'trondhjemite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (13, 3, 'intermediate plutonic rock', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (14, 13, 'diorite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (15, 13, 'quartz diorite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (16, 13, 'monzonite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (17, 13, 'monzodiorite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (18, 3, 'mafic plutonic rock', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (19, 18, 'gabbro', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (20, 19, 'olivine gabbro', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (21, 18, 'norite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (22, 18, 'anorthosite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (23, 18, 'troctolite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (24, 3, 'ultramafic plutonic rock', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (25, 24, 'peridotite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (26, 25, 'dunite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (27, 25, 'harzburgite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (28, 25, 'lherzolite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (29, 24, 'pyroxenite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (30, 24, 'chromitite', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (31, 2, 'hypabyssal rock', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (32, 31, 'porphyry', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (33, 32, 'granite porphyry', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (34, 32, 'quartz monzonite porphyry', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (35, 32, 'granodiorite porphyry', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (36, 32, 'tonalite porphyry', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (37, 32, 'dacite porphyry', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (38, 32, 'quartz-feldspar porphyry', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (39, 32, 'rhyolite porphyry', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (40, 31, 'diabase', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (41, 31, 'lamprophyre', True, True, True, True);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (42, 2, 'volcanic rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (43, 42, 'felsic volcanic rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (44, 43, 'rhyolite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (45, 43, 'dacite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (46, 43, 'rhyodacite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (47, 42, 'intermediate volcanic rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (48, 47, 'andesite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (49, 47, 'trachyandesite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (50, 47, 'latite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (51, 42, 'mafic volcanic rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (52, 51, 'basalt', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (53, 52, 'pillow basalt', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (54, 52, 'tholeiitic basalt', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (55, 51, 'basaltic andesite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (56, 42, 'ultramafic volcanic rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (57, 56, 'komatiite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (58, 42, 'volcaniclastic rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (59, 58, 'tuff', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (60, 59, 'welded tuff', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (61, 58, 'volcanic breccia', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (62, 58, 'hyaloclastite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (63, 1, 'sedimentary rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (64, 63, 'clastic sedimentary rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (65, 64, 'conglomerate', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (66, 64, 'sandstone', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (67, 66, 'quartz arenite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (68, 66, 'arkose', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (69, 66, 'greywacke', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (70, 64, 'siltstone', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (71, 64, 'mudstone', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (72, 71, 'shale', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (73, 72, 'black shale', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (74, 72, 'carbonaceous shale', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (75, 72, 'calcareous shale', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (76, 63, 'carbonate rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (77, 76, 'limestone', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (78, 77, 'silty limestone', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (79, 77, 'reef limestone', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (80, 76, 'dolostone', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (81, 76, 'marl', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (82, 63, 'chemical sedimentary rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (83, 82, 'chert', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (84, 82, 'banded iron formation', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (85, 82, 'evaporite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (86, 85, 'gypsum rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (87, 85, 'anhydrite rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (88, 82, 'exhalite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (89, 1, 'metamorphic rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (90, 89, 'foliated metamorphic rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (91, 90, 'slate', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (92, 90, 'phyllite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (93, 90, 'schist', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (94, 93, 'mica schist', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (95, 93, 'graphitic schist', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (96, 93, 'chlorite schist', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (97, 90, 'gneiss', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (98, 97, 'paragneiss', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (99, 97, 'orthogneiss', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (100, 97, 'granitic gneiss', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (101, 90, 'migmatite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (102, 89, 'non-foliated metamorphic rock', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (103, 102, 'quartzite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (104, 102, 'marble', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (105, 102, 'hornfels', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (106, 102, 'serpentinite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (107, 102, 'skarn', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (108, 107, 'garnet skarn', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (109, 107, 'pyroxene skarn', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (110, 102, 'amphibolite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (111, 102, 'greenstone', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (112, 102, 'metagreywacke', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (113, 102, 'metabasalt', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (114, 1, 'breccia', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (115, 114, 'hydrothermal breccia', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (116, 114, 'fault breccia', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (117, 1, 'rock assemblage', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (118, 117, 'ophiolite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (119, 117, 'greenstone belt', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (120, 117, 'bimodal volcanic suite', True, True, True, False);
INSERT INTO tblRockType (NodeID, ParentNodeID, RockType, RockTypeInc, HostRockInc, AssociatedRockInc, IntrusiveRockInc) VALUES (121, 117, 'layered mafic intrusion', True, True, True, False);
