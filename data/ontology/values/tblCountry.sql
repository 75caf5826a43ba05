-- Value hierarchy of the domain Country, used by Country.
CREATE TABLE tblCountry
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    Country           VARCHAR(100) NOT NULL,
    CountryCom        VARCHAR(255),
    CountryInc        BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblCountry (NodeID);
CREATE INDEX index_ParentNodeID ON tblCountry (ParentNodeID);

INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (1, 0, 'world', False);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (2, 1, 'Africa', False);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (3, 2, 'Democratic Republic of the Congo', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (4, 2, 'Morocco', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (5, 2, 'Namibia', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (6, 2, 'South Africa', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (7, 2, 'Zambia', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (8, 2, 'Zimbabwe', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (9, 1, 'Asia', False);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (10, 9, 'China', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (11, 9, 'Indonesia', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (12, 9, 'Japan', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (13, 9, 'Kazakhstan', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (14, 9, 'Mongolia', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (15, 9, 'Oman', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (16, 9, 'Philippines', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (17, 9, 'Russia', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (18, 9, 'Turkey', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (19, 9, 'Cyprus', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (20, 1, 'Europe', False);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (21, 20, 'Finland', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (22, 20, 'Germany', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (23, 20, 'Greece', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (24, 20, 'Ireland', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (25, 20, 'Norway', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (26, 20, 'Poland', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (27, 20, 'Spain', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (28, 20, 'Sweden', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (29, 1, 'North America', False);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (30, 29, 'Canada', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (31, 29, 'Greenland', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (32, 29, 'Mexico', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (33, 29, 'United States', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (34, 1, 'South America', False);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (35, 34, 'Argentina', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (36, 34, 'Bolivia', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (37, 34, 'Brazil', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (38, 34, 'Chile', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (39, 34, 'Peru', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (40, 1, 'Oceania', False);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (41, 40, 'Australia', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (42, 40, 'New Caledonia', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (43, 40, 'New Zealand', True);
INSERT INTO tblCountry (NodeID, ParentNodeID, Country, CountryInc) VALUES (44, 40, 'Papua New Guinea', True);
