-- McArthur River (HYC)

INSERT INTO tbl_Instances (NodeID, ParentNodeID, NodeType, Attribute, Title, Source, Commodities, Country_Region, Comment, ZIRI1, ZIRI2, ZIRI3) VALUES (18, 1, 'trunk', 'Instance', 'McArthur River (HYC)', 'Leach 2005', 'Zn, Pb, Ag', 'Australia (Northern Territory)', 'Unmetamorphosed, fine-grained laminated zinc-lead ore in Paleoproterozoic carbonaceous dolomitic shale.', 'USGS 31a', NULL, NULL);

INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Ref, Comment) VALUES (1, 0, 'trunk', 'Instance', 'McArthur River (HYC)', 'instance', '{C531A268-DEEE-52A7-B63B-18470B918276}', 'Unmetamorphosed, fine-grained laminated zinc-lead ore in Paleoproterozoic carbonaceous dolomitic shale.');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (2, 1, 'single', 'Country', 'Australia', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (3, 1, 'single', 'District', 'McArthur Basin, Northern Territory', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (4, 1, 'single', 'Latitude', '-16.44', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (5, 1, 'single', 'Longitude', '136.10', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (6, 1, 'single', 'Commodity', 'zinc', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (7, 1, 'single', 'Commodity', 'lead', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (8, 1, 'single', 'Commodity', 'silver', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (9, 1, 'single', 'TectonicSetting', 'intracontinental rift basin', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (10, 1, 'single', 'MineralizationAge', 'Statherian', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (11, 1, 'single', 'MetamorphicGrade', 'unmetamorphosed', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (12, 1, 'single', 'OreControl', 'synsedimentary fault', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (13, 1, 'single', 'Tonnage', 'gt 100', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (14, 1, 'multiple', 'HostRockUnit', 'Barney Creek Formation', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (15, 14, 'member', 'RockType', 'carbonaceous shale', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (16, 14, 'member', 'RockType', 'dolostone', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (17, 14, 'member', 'RockTexture', 'laminated', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (18, 14, 'member', 'Age', 'Statherian', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (19, 14, 'member', 'DepositionalEnvironment', 'anoxic basin', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (20, 1, 'multiple', 'OreBody', 'laminated ore lenses', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (21, 20, 'member', 'OreMineral', 'sphalerite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (22, 20, 'member', 'OreMineral', 'galena', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (23, 20, 'member', 'GangueMineral', 'pyrite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (24, 20, 'member', 'OreTexture', 'laminated', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (25, 20, 'member', 'OreBodyForm', 'stratiform lens', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (26, 20, 'referring', 'HostedBy', '14', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (27, 14, 'referring', 'Hosts', '20', 'present');
