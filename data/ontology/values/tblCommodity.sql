-- Value hierarchy of the domain Commodity, used by Commodity, ByproductCommodity.
CREATE TABLE tblCommodity
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    Commodity         VARCHAR(100) NOT NULL,
    CommodityCom      VARCHAR(255),
    CommodityInc      BIT          NOT NULL,
    ByproductCommodityCom VARCHAR(255),
    ByproductCommodityInc BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblCommodity (NodeID);
CREATE INDEX index_ParentNodeID ON tblCommodity (ParentNodeID);

INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (1, 0, 'commodity', False, False);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (2, 1, 'metals', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (3, 2, 'base metals', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (4, 3, 'copper', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (5, 3, 'lead', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (6, 3, 'zinc', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (7, 3, 'nickel', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (8, 3, 'tin', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (9, 2, 'precious metals', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (10, 9, 'gold', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (11, 9, 'silver', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (12, 9, 'platinum-group elements', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (13, 12, 'platinum', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (14, 12, 'palladium', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (15, 2, 'ferrous and ferroalloy metals', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (16, 15, 'iron', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (17, 15, 'manganese', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (18, 15, 'chromium', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (19, 15, 'molybdenum', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (20, 15, 'tungsten', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (21, 15, 'cobalt', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (22, 15, 'vanadium', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (23, 2, 'minor metals', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (24, 23, 'antimony', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (25, 23, 'arsenic', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (26, 23, 'bismuth', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (27, 23, 'cadmium', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (28, 23, 'indium', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (29, 23, 'mercury', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (30, 23, 'rhenium', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (31, 23, 'tellurium', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (32, 23, 'selenium', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (33, 23, 'rare earth elements', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (34, 1, 'energy minerals', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (35, 34, 'uranium', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (36, 1, 'industrial minerals', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (37, 36, 'barite', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (38, 36, 'fluorite', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (39, 36, 'phosphate', True, True);
INSERT INTO tblCommodity (NodeID, ParentNodeID, Commodity, CommodityInc, ByproductCommodityInc) VALUES (40, 36, 'sulfur', True, True);
