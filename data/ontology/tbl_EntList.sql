-- Entity classes of the ontology.
CREATE TABLE tbl_EntList
   (Entity      VARCHAR(50)  NOT NULL,
    Comment     VARCHAR(255)          );
CREATE UNIQUE INDEX index_Entity ON tbl_EntList (Entity);

INSERT INTO tbl_EntList (Entity, Comment) VALUES ('Instance', 'A described mineral deposit (a mine, prospect or district).');
INSERT INTO tbl_EntList (Entity, Comment) VALUES ('DepositClass', 'A descriptive deposit model: the features a class of deposits shares.');
INSERT INTO tbl_EntList (Entity, Comment) VALUES ('HostRockUnit', 'A rock unit that hosts or encloses the mineralization.');
INSERT INTO tbl_EntList (Entity, Comment) VALUES ('Intrusion', 'An intrusive body related in time or space to the mineralization.');
INSERT INTO tbl_EntList (Entity, Comment) VALUES ('OreBody', 'A body of mineralized rock: its minerals, textures, form and controls.');
INSERT INTO tbl_EntList (Entity, Comment) VALUES ('AlterationZone', 'A zone of hydrothermally altered rock around or within the deposit.');
INSERT INTO tbl_EntList (Entity, Comment) VALUES ('SupergeneZone', 'The part of the deposit changed by weathering near the surface.');
