-- Podiform chromite (USGS 8a)

INSERT INTO tbl_Models (NodeID, ParentNodeID, NodeType, Attribute, Title, SourceNum, Commodities, DiscussionBoard, Comment) VALUES (10, 1, 'trunk', 'DepositClass', 'Podiform chromite', 'USGS 8a', 'Cr, PGE', NULL, 'Pods of chromite in dunite within the harzburgite tectonite of ophiolites.');

INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Ref, Comment) VALUES (1, 0, 'trunk', 'DepositClass', 'Podiform chromite', 'model', '{84944C6C-620F-531D-9E84-1D2CEBAE846F}', 'Pods of chromite in dunite within the harzburgite tectonite of ophiolites.');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (2, 1, 'single', 'Commodity', 'chromium', 'always');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (3, 1, 'single', 'ByproductCommodity', 'platinum-group elements', 'rarely');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (4, 1, 'single', 'TectonicSetting', 'supra-subduction zone', 'usually');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (5, 1, 'single', 'TectonicSetting', 'mid-ocean ridge', 'sometimes');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (6, 1, 'single', 'AssociatedRock', 'ophiolite', 'always');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (7, 1, 'single', 'MineralizationAge', 'Phanerozoic', 'usually');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (8, 1, 'single', 'GeochemicalSignature', 'Cr', 'always');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (9, 1, 'single', 'GeochemicalSignature', 'Ni', 'sometimes');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (10, 1, 'single', 'GeochemicalSignature', 'Pt', 'sometimes');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (11, 1, 'single', 'Tonnage', 'lt 1', 'usually');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (12, 1, 'single', 'ChromiteGrade', 'gt 40', 'usually');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (13, 1, 'multiple', 'HostRockUnit', 'dunite envelope', 'always');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (14, 13, 'member', 'RockType', 'dunite', 'always');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (15, 13, 'member', 'RockType', 'serpentinite', 'usually');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (16, 1, 'multiple', 'HostRockUnit', 'harzburgite tectonite', 'usually');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (17, 16, 'member', 'RockType', 'harzburgite', 'always');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (18, 16, 'member', 'RockTexture', 'tectonite', 'usually');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (19, 1, 'multiple', 'OreBody', 'chromite pod', 'always');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (20, 19, 'member', 'OreMineral', 'chromite', 'always');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (21, 19, 'member', 'OreMineral', 'platinum-group minerals', 'sometimes');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (22, 19, 'member', 'OreMineral', 'pentlandite', 'rarely');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (23, 19, 'member', 'GangueMineral', 'olivine', 'always');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (24, 19, 'member', 'GangueMineral', 'serpentine', 'usually');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (25, 19, 'member', 'OreTexture', 'massive', 'sometimes');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (26, 19, 'member', 'OreTexture', 'disseminated', 'sometimes');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (27, 19, 'member', 'OreTexture', 'nodular', 'sometimes');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (28, 19, 'member', 'OreBodyForm', 'podiform', 'always');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (29, 19, 'referring', 'HostedBy', '13', 'always');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (30, 13, 'referring', 'Hosts', '19', 'always');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (31, 1, 'multiple', 'AlterationZone', 'serpentinized rock', 'usually');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (32, 31, 'member', 'AlterationType', 'serpentinization', 'usually');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (33, 31, 'member', 'AlterationMineral', 'serpentine', 'usually');
