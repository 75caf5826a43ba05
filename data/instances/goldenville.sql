-- Goldenville (Meguma)

INSERT INTO tbl_Instances (NodeID, ParentNodeID, NodeType, Attribute, Title, Source, Commodities, Country_Region, Comment, ZIRI1, ZIRI2, ZIRI3) VALUES (34, 1, 'trunk', 'Instance', 'Goldenville (Meguma)', 'Groves 1998', 'Au', 'Canada (Nova Scotia)', 'Bedding-parallel gold-quartz veins in anticlines of the Meguma Group, Nova Scotia goldfields.', 'USGS 36a', NULL, NULL);

INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Ref, Comment) VALUES (1, 0, 'trunk', 'Instance', 'Goldenville (Meguma)', 'instance', '{1D91EA59-8143-5139-BF25-A3A812CB0905}', 'Bedding-parallel gold-quartz veins in anticlines of the Meguma Group, Nova Scotia goldfields.');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (2, 1, 'single', 'Country', 'Canada', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (3, 1, 'single', 'District', 'Guysborough County, Nova Scotia', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (4, 1, 'single', 'Latitude', '45.12', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (5, 1, 'single', 'Longitude', '-62.02', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (6, 1, 'single', 'Commodity', 'gold', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (7, 1, 'single', 'TectonicSetting', 'collisional orogen', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (8, 1, 'single', 'MineralizationAge', 'Devonian', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (9, 1, 'single', 'OreControl', 'fold hinge', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (10, 1, 'multiple', 'HostRockUnit', 'Meguma Group', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (11, 10, 'member', 'RockType', 'metagreywacke', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (12, 10, 'member', 'RockType', 'slate', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (13, 10, 'member', 'MetamorphicGrade', 'greenschist facies', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (14, 1, 'multiple', 'OreBody', 'bedding-parallel quartz veins', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (15, 14, 'member', 'OreMineral', 'gold', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (16, 14, 'member', 'OreMineral', 'arsenopyrite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (17, 14, 'member', 'GangueMineral', 'quartz', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (18, 14, 'member', 'OreTexture', 'vein', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (19, 14, 'member', 'OreBodyForm', 'saddle reef', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (20, 14, 'referring', 'HostedBy', '10', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (21, 10, 'referring', 'Hosts', '14', 'present');
