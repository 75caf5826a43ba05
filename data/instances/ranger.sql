-- Ranger

INSERT INTO tbl_Instances (NodeID, ParentNodeID, NodeType, Attribute, Title, Source, Commodities, Country_Region, Comment, ZIRI1, ZIRI2, ZIRI3) VALUES (59, 1, 'trunk', 'Instance', 'Ranger', 'Jefferson 2007', 'U', 'Australia (Northern Territory)', 'Basement-hosted uranium ore in chloritized schist below the Kombolgie sandstone unconformity, Alligator Rivers.', 'USGS 37a', NULL, NULL);

INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Ref, Comment) VALUES (1, 0, 'trunk', 'Instance', 'Ranger', 'instance', '{3A1F629D-D77C-5B1B-9B19-CFA9F5319008}', 'Basement-hosted uranium ore in chloritized schist below the Kombolgie sandstone unconformity, Alligator Rivers.');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (2, 1, 'single', 'Country', 'Australia', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (3, 1, 'single', 'District', 'Alligator Rivers, Northern Territory', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (4, 1, 'single', 'Latitude', '-12.68', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (5, 1, 'single', 'Longitude', '132.91', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (6, 1, 'single', 'Commodity', 'uranium', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (7, 1, 'single', 'TectonicSetting', 'intracratonic basin', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (8, 1, 'single', 'MineralizationAge', 'Proterozoic', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (9, 1, 'single', 'OreControl', 'unconformity', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (10, 1, 'single', 'OreControl', 'fault', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (11, 1, 'multiple', 'HostRockUnit', 'Cahill Formation', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (12, 11, 'member', 'RockType', 'mica schist', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (13, 11, 'member', 'RockType', 'graphitic schist', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (14, 11, 'member', 'MetamorphicGrade', 'amphibolite facies', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (15, 1, 'multiple', 'OreBody', 'basement ore', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (16, 15, 'member', 'OreMineral', 'uraninite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (17, 15, 'member', 'GangueMineral', 'pyrite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (18, 15, 'member', 'GangueMineral', 'chlorite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (19, 15, 'member', 'OreTexture', 'vein', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (20, 15, 'member', 'OreTexture', 'disseminated', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (21, 15, 'member', 'OreBodyForm', 'sheet', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (22, 15, 'referring', 'HostedBy', '11', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (23, 11, 'referring', 'Hosts', '15', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (24, 1, 'multiple', 'AlterationZone', 'chlorite alteration', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (25, 24, 'member', 'AlterationType', 'chloritization', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (26, 24, 'member', 'AlterationMineral', 'chlorite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (27, 24, 'member', 'AlterationMineral', 'sericite', 'present');
