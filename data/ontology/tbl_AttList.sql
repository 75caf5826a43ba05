-- Attributes: value domain (a word, another attribute or a value table), inverse of referring
-- attributes, type (R = reified: the attribute stands for a part with attributes of its own; A = an
-- ordinary attribute; S and K are letters an ordinary attribute may carry, alone or together: S, a
-- node has one value of it, as a deposit has one tectonic setting; K, a key attribute, by which deposit
-- families are told apart first: commodities, ore minerals, and the tectonic setting and depositional
-- environment that Cox and Singer's models group deposits by) and icon.
CREATE TABLE tbl_AttList
   (Attribute         VARCHAR(50)   NOT NULL,
    ValueDomain       VARCHAR(50)   NOT NULL,
    InverseAttribute  VARCHAR(50)            ,
    Type              VARCHAR(5)    NOT NULL,
    Comment           VARCHAR(255)           ,
    Icon              LONGBINARY             );
CREATE UNIQUE INDEX index_Attribute ON tbl_AttList (Attribute);

INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('Instance', 'FreeText', NULL, 'A', 'Top node of a described deposit; its value is the deposit''s name.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('DepositClass', 'FreeText', NULL, 'A', 'Top node of a deposit model; its value is the model''s name.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('HostRockUnit', 'FreeText', NULL, 'R', 'A rock unit that hosts or encloses the ore; its value names the unit.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('Intrusion', 'FreeText', NULL, 'R', 'An intrusive body related to the mineralization; its value names the body.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('OreBody', 'FreeText', NULL, 'R', 'A mineralized body; its value names the body or zone.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('AlterationZone', 'FreeText', NULL, 'R', 'A zone of hydrothermal alteration; its value names the zone.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('SupergeneZone', 'FreeText', NULL, 'R', 'The weathered and supergene part of the deposit.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('HostedBy', 'ExistingEntities', 'Hosts', 'A', 'The rock unit that hosts this ore body.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('Hosts', 'ExistingEntities', 'HostedBy', 'A', 'An ore body hosted by this rock unit.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('IntrudedBy', 'ExistingEntities', 'Intrudes', 'A', 'An intrusion that cuts this rock unit.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('Intrudes', 'ExistingEntities', 'IntrudedBy', 'A', 'A rock unit cut by this intrusion.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('RelatedIntrusion', 'ExistingEntities', 'RelatedOreBody', 'A', 'The intrusion genetically related to this ore body.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('RelatedOreBody', 'ExistingEntities', 'RelatedIntrusion', 'A', 'An ore body genetically related to this intrusion.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('RockType', 'RockType', NULL, 'S', 'Rock type of a rock unit or intrusion.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('HostRock', 'RockType', NULL, 'A', 'Rock type that hosts the ore.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('AssociatedRock', 'RockType', NULL, 'A', 'Rock type of the geological environment that does not host the ore itself.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('IntrusiveRock', 'RockType', NULL, 'A', 'Rock type of the intrusions related to the ore.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('RockTexture', 'RockTexture', NULL, 'A', 'Texture or structure of the rocks.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('Age', 'GeologicAge', NULL, 'S', 'Geologic age of a rock unit or intrusion.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('HostRockAge', 'Age', NULL, 'A', 'Geologic age of the host rocks.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('IntrusionAge', 'Age', NULL, 'A', 'Geologic age of the related intrusions.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('MineralizationAge', 'Age', NULL, 'S', 'Geologic age of the mineralization.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('MineralizationAgeMa', 'FreeNumeric', NULL, 'A', 'Age of the mineralization in millions of years.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('DepositionalEnvironment', 'DepositionalEnvironment', NULL, 'SK', 'Environment in which the host rocks were laid down.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('TectonicSetting', 'TectonicSetting', NULL, 'SK', 'Plate-tectonic setting of the deposit.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('MetamorphicGrade', 'MetamorphicGrade', NULL, 'S', 'Metamorphic grade reached by the rocks.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('IntrusionForm', 'IntrusionForm', NULL, 'S', 'Shape and size class of an intrusion.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('AssociatedDepositType', 'DepositType', NULL, 'A', 'Deposit types found in the same environment.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('Mineral', 'Mineral', NULL, 'A', 'A mineral of the deposit.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('OreMineral', 'Mineral', NULL, 'K', 'A mineral that carries the commodities.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('GangueMineral', 'Mineral', NULL, 'A', 'A mineral of the ore that carries no commodity.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('AlterationMineral', 'Mineral', NULL, 'A', 'A mineral formed by hydrothermal alteration.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('SupergeneMineral', 'Mineral', NULL, 'A', 'A mineral formed by weathering and supergene processes.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('OreTexture', 'OreTexture', NULL, 'A', 'Texture or structure of the ore.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('OreBodyForm', 'OreBodyForm', NULL, 'S', 'Shape of the ore body.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('OreControl', 'OreControl', NULL, 'A', 'Geological feature that controls where the ore lies.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('AlterationType', 'AlterationType', NULL, 'A', 'Kind of hydrothermal alteration of a zone.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('Alteration', 'AlterationType', NULL, 'A', 'Kind of hydrothermal alteration of the deposit.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('WeatheringFeature', 'WeatheringFeature', NULL, 'A', 'Feature produced by weathering of the deposit.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('GeochemicalSignature', 'ChemicalElement', NULL, 'A', 'Element enriched in and around the deposit.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('Commodity', 'Commodity', NULL, 'K', 'A main commodity of the deposit.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('ByproductCommodity', 'Commodity', NULL, 'K', 'A commodity recovered as a by-product.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('Country', 'Country', NULL, 'S', 'Country in which the deposit lies.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('District', 'FreeText', NULL, 'A', 'Mining district, region or state.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('Latitude', 'FreeNumeric', NULL, 'A', 'Latitude in decimal degrees, negative south of the equator.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('Longitude', 'FreeNumeric', NULL, 'A', 'Longitude in decimal degrees, negative west of Greenwich.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('Tonnage', 'FreeNumeric', NULL, 'A', 'Ore tonnage (production plus resources) in millions of tonnes.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('CopperGrade', 'FreeNumeric', NULL, 'A', 'Average copper grade in percent.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('GoldGrade', 'FreeNumeric', NULL, 'A', 'Average gold grade in grams per tonne.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('SilverGrade', 'FreeNumeric', NULL, 'A', 'Average silver grade in grams per tonne.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('ZincGrade', 'FreeNumeric', NULL, 'A', 'Average zinc grade in percent.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('LeadGrade', 'FreeNumeric', NULL, 'A', 'Average lead grade in percent.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('MolybdenumGrade', 'FreeNumeric', NULL, 'A', 'Average molybdenum grade in percent Mo.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('NickelGrade', 'FreeNumeric', NULL, 'A', 'Average nickel grade in percent.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('UraniumGrade', 'FreeNumeric', NULL, 'A', 'Average uranium grade in percent U3O8.');
INSERT INTO tbl_AttList (Attribute, ValueDomain, InverseAttribute, Type, Comment) VALUES ('ChromiteGrade', 'FreeNumeric', NULL, 'A', 'Average chromite grade in percent Cr2O3.');
