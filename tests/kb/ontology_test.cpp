/*
 * Checks how an ontology is read: its attributes and the source of their values, the value tables,
 * the entities and the inheritance rules. The SmallOntology fixture writes a fresh database for
 * each of its tests, which then build an Ontology on the fixture's connection. ResolveValueDomain
 * follows the ValueDomain column from attribute to attribute until it reaches a name where the
 * chain ends. That name, put after "tbl", is the value table that values() reads, with the columns
 * of the chosen attribute. Names that go into SQL this way must first pass as plain identifiers.
 */
#include <gtest/gtest.h>

#include "kb/Ontology.h"
#include "test_support.h"

namespace tq::kb {
namespace {

// A small ontology file: attributes with their domains, one value table, one entity class.
class SmallOntology : public ::testing::Test {
 protected:
  // Runs anew before each TEST_F, so a test may drop or replace tables without affecting the
  // others.
  void SetUp() override {
    db::createDatabaseFile(dir_.file("ont.zyn"));
    c_.open(dir_.file("ont.zyn"));
    db::Transaction t(c_);
    c_.execute("CREATE TABLE tbl_AttList (Attribute VARCHAR(50) NOT NULL, ValueDomain VARCHAR(50), "
               "InverseAttribute VARCHAR(50), Type VARCHAR(5), Comment VARCHAR(255), Icon LONGBINARY)");
    const struct {
      const char* attribute;
      const char* domain;
    } atts[] = {
        {"RockType", "RockType"},  // its own values
        {"HostRock", "RockType"},  // another attribute's
        {"ChainA", "ChainB"},     {"ChainB", "ChainD"},    // D is no attribute
        {"LoopA", "LoopB"},       {"LoopB", "LoopA"},      {"Grade", "FreeNumeric"},
        {"Note", "freetext"},     {"Ring", "RING"},        {"NoDomain", nullptr},
        {"Tri1", "Tri2"},         {"Tri2", "Tri3"},        {"Tri3", "Tri1"},
        {"IntoLoop", "LoopA"},
    };
    // A nullptr domain is bound as an SQL NULL, not as an empty text. The NoDomain case depends on
    // that difference.
    for (const auto& a : atts)
      c_.execute("INSERT INTO tbl_AttList (Attribute, ValueDomain, Type) VALUES (?, ?, 'R')",
                 {a.attribute, a.domain ? QVariant(a.domain) : QVariant()});
    // HostRock alone gets an inverse, a comment and an icon, so the other rows show how Nulls are
    // read.
    c_.execute("UPDATE tbl_AttList SET InverseAttribute = 'Hosts', Comment = 'rock that hosts the ore', "
               "Icon = X'0001' WHERE Attribute = 'HostRock'");
    // One value table serves several attributes. Each has its own pair of columns, its name
    // followed by Com and Inc, while the value itself stays in the column named after the domain.
    c_.execute("CREATE TABLE tblRockType (NodeID COUNTER, ParentNodeID INTEGER NOT NULL, RockType VARCHAR(100), "
               "RockTypeCom VARCHAR(255), RockTypeInc BIT, HostRockCom VARCHAR(255), HostRockInc BIT)");
    // A BIT holds -1 for true and 0 for false. This row is included for RockType but not for
    // HostRock, so reading the wrong pair of columns would be noticed.
    c_.execute("INSERT INTO tblRockType (ParentNodeID, RockType, RockTypeInc, HostRockCom, HostRockInc) "
               "VALUES (0, 'igneous', -1, 'a family', 0)");
    // ParentNodeID 1 is the igneous row, which the counter numbered first.
    c_.execute("INSERT INTO tblRockType (ParentNodeID, RockType, RockTypeInc, HostRockInc) "
               "VALUES (1, 'granite', -1, -1)");
    c_.execute("CREATE TABLE tbl_EntList (Entity VARCHAR(50), Comment VARCHAR(255))");
    c_.execute("INSERT INTO tbl_EntList (Entity, Comment) VALUES ('OreBody', NULL)");
    c_.execute("CREATE TABLE tbl_EntAttList (Entity VARCHAR(50), Attribute VARCHAR(50), Comment VARCHAR(255), "
               "EntAttLink VARCHAR(10), TargetEntity VARCHAR(50))");
    c_.execute("INSERT INTO tbl_EntAttList VALUES ('OreBody', 'HostedBy', 'its unit', 'Primary', 'HostRockUnit')");
    c_.execute("CREATE TABLE tbl_HeteroInheritance (Inheritor VARCHAR(50), SourceType VARCHAR(50), "
               "Source VARCHAR(50), InheritableAttribute VARCHAR(50), InheritedAttribute VARCHAR(50))");
    c_.execute("INSERT INTO tbl_HeteroInheritance VALUES ('OreBody', 'HostedBy', 'HostRockUnit', 'RockType', 'HostRock')");
    t.commit();
  }

  // Declared before the connection on purpose: members are destroyed in reverse order, so c_ goes
  // before the directory that holds its file.
  test::ScratchDir dir_;
  db::Connection c_;
};

// The chain ends at an attribute that names itself, at a value-domain word or at a name that is no
// attribute. HostRock leads to RockType, which names itself, so the result is RockType.
TEST_F(SmallOntology, ResolvesValueDomainsThroughAttributes) {
  const Ontology o(c_);
  const struct {
    const char* attribute;
    const char* domain;
  } cases[] = {
      {"RockType", "RockType"},    // names itself: its own table tblRockType
      {"HostRock", "RockType"},    // through an attribute that names itself
      {"ChainA", "ChainD"},        // A -> B -> D, D no attribute
      {"ChainB", "ChainD"},
      {"Grade", "FreeNumeric"},    // a value-domain word
      {"Note", "freetext"},        // the word in another case names a table
      {"Ring", "RING"},            // names itself in another case
      {"hostrock", "RockType"},    // the attribute found as the database compares text
  };
  for (const auto& c : cases) {
    QString error;
    const auto d = o.ResolveValueDomain(c.attribute, &error);
    ASSERT_TRUE(d.has_value()) << c.attribute << ": " << error.toStdString();
    // The result keeps the spelling of the ValueDomain cell: Ring resolves to RING although the
    // two count as the same attribute.
    EXPECT_EQ(*d, c.domain) << c.attribute;
  }
}

// Failure is an empty result plus a text naming the attribute asked for and the one met twice.
// IntoLoop goes to LoopA, LoopB and LoopA again, so the loop is reported at LoopA and not at the
// start. An attribute that names itself directly is no loop but the end of the chain.
TEST_F(SmallOntology, AValueDomainThatLoopsOrIsMissingIsAFailure) {
  const Ontology o(c_);
  const struct {
    const char* attribute;
    const char* error;
  } cases[] = {
      {"LoopA", "The value domain of 'LoopA' comes back to 'LoopA'."},
      {"LoopB", "The value domain of 'LoopB' comes back to 'LoopB'."},
      {"Tri1", "The value domain of 'Tri1' comes back to 'Tri1'."},
      {"Tri3", "The value domain of 'Tri3' comes back to 'Tri3'."},
      {"IntoLoop", "The value domain of 'IntoLoop' comes back to 'LoopA'."},
      {"Missing", "The attribute 'Missing' is not in tbl_AttList."},
      {"NoDomain", "ValueDomain of 'NoDomain' is NULL."},
  };
  for (const auto& c : cases) {
    QString error;
    EXPECT_EQ(o.ResolveValueDomain(c.attribute, &error), std::nullopt) << c.attribute;
    EXPECT_EQ(error, c.error);
  }
}

// Attribute names are matched without regard to case, these words are not. In another case, as in
// freetext, the word is treated as the name of a value table.
TEST(ValueDomainWords, AreComparedCaseSensitively) {
  EXPECT_TRUE(IsValueDomainWord("FreeText"));
  EXPECT_TRUE(IsValueDomainWord("FreeNumeric"));
  EXPECT_TRUE(IsValueDomainWord("ExistingEntities"));
  EXPECT_FALSE(IsValueDomainWord("freetext"));
  EXPECT_FALSE(IsValueDomainWord("EXISTINGENTITIES"));
}

TEST_F(SmallOntology, ReadsRowsWithNullsKeptApart) {
  const Ontology o(c_);
  const auto host = o.attribute("HostRock");
  ASSERT_TRUE(host);
  EXPECT_EQ(host->InverseAttribute, "Hosts");
  EXPECT_EQ(host->Comment, "rock that hosts the ore");
  const auto rock = o.attribute("RockType");
  ASSERT_TRUE(rock);
  // Null is kept distinct from an empty text, so a caller can tell a missing inverse from a blank
  // one.
  EXPECT_TRUE(rock->InverseAttribute.isNull());
  EXPECT_FALSE(o.attribute("Missing"));
  EXPECT_EQ(o.attributes().size(), 14);

  const auto icons = o.attributeIcons();
  // Attributes whose Icon is Null are left out of the list: one entry for fourteen attributes.
  ASSERT_EQ(icons.size(), 1);
  EXPECT_EQ(icons[0].Attribute, "HostRock");
  // The length is given because the data starts with a zero byte; without it the literal would be
  // read as a C string and end up empty.
  EXPECT_EQ(icons[0].Icon, QByteArray("\x00\x01", 2));

  const auto links = o.entityAttributes();
  ASSERT_EQ(links.size(), 1);
  EXPECT_EQ(links[0].TargetEntity, "HostRockUnit");
  EXPECT_EQ(links[0].EntAttLink, "Primary");
  const auto entities = o.entities();
  ASSERT_EQ(entities.size(), 1);
  EXPECT_TRUE(entities[0].Comment.isNull());
  const auto rules = o.inheritanceRules();
  ASSERT_EQ(rules.size(), 1);
  EXPECT_EQ(rules[0].InheritedAttribute, "HostRock");
}

TEST_F(SmallOntology, ColumnsTheTableLacksReadAsNull) {
  c_.execute("CREATE TABLE tbl_Plain (Attribute VARCHAR(50))");
  // The old table must go first, as the rename needs its name free. The new one has Attribute as
  // its sole column.
  c_.execute("DROP TABLE tbl_AttList");
  c_.execute("ALTER TABLE tbl_Plain RENAME TO tbl_AttList");
  c_.execute("INSERT INTO tbl_AttList (Attribute) VALUES ('RockType')");
  const Ontology o(c_);
  // A missing Icon column gives an empty list instead of an SQL error, just as the missing
  // ValueDomain reads as Null below.
  EXPECT_TRUE(o.attributeIcons().isEmpty());
  const auto rock = o.attribute("RockType");
  ASSERT_TRUE(rock);
  EXPECT_TRUE(rock->ValueDomain.isNull());
}

TEST_F(SmallOntology, ReadsAValueTableWithTheChosenAttributesColumns) {
  const Ontology o(c_);
  EXPECT_TRUE(o.hasValueTable("RockType"));
  // ChainD is a domain that resolves properly and still has no table, so a resolved name does not
  // prove that there are values to read.
  EXPECT_FALSE(o.hasValueTable("ChainD"));
  // A name that is no plain identifier gives false here, whereas values() throws for it.
  EXPECT_FALSE(o.hasValueTable("Rock]; DROP TABLE tbl_AttList; --"));

  const auto forHostRock = o.values("RockType", "HostRock");
  ASSERT_EQ(forHostRock.size(), 2);
  EXPECT_EQ(forHostRock[0].Value, "igneous");
  EXPECT_EQ(forHostRock[0].ParentNodeID, 0);
  // The comment and the flag come from HostRockCom and HostRockInc. The same row read for RockType
  // is included, as checked further down.
  EXPECT_EQ(forHostRock[0].Comment, "a family");
  EXPECT_FALSE(forHostRock[0].Included);
  EXPECT_EQ(forHostRock[1].Value, "granite");
  EXPECT_EQ(forHostRock[1].ParentNodeID, forHostRock[0].NodeID);
  EXPECT_TRUE(forHostRock[1].Included);
  EXPECT_TRUE(o.values("RockType", "RockType")[0].Included);
  EXPECT_TRUE(o.values("RockType")[0].Comment.isEmpty());
}

// Table and column names cannot be bound as parameters, so they go into the statement as text.
// Both arguments of values() are therefore checked, and a bad one throws before a query is run.
TEST_F(SmallOntology, NamesThatAreNoPlainIdentifiersNeverReachSql) {
  const Ontology o(c_);
  EXPECT_THROW(o.values("Rock]; DROP TABLE tbl_AttList; --"), db::DbError);
  EXPECT_THROW(o.values("RockType", "Host Rock"), db::DbError);
  EXPECT_THROW(o.values("RockType", "HostRock]--"), db::DbError);
  EXPECT_TRUE(o.attribute("HostRock"));
  for (const char* name : {"RockType", "_x", "A1_b"}) EXPECT_TRUE(IsPlainIdentifier(name)) << name;
  // The names ending in a line break matter because a $ in a regular expression also matches just
  // before a final newline; the check has to cover the whole text.
  for (const char* name : {"", "1A", "a b", "a-b", "a]", "a'b", "tbl.x", "RockType\n", "RockType\r\n", "\nRockType"}) {
    EXPECT_FALSE(IsPlainIdentifier(name)) << name;
    EXPECT_THROW(RequirePlainIdentifier(name), db::DbError) << name;
  }
  // Sixty-five letters are valid in every other respect, so it is the length that is refused.
  EXPECT_FALSE(IsPlainIdentifier(QString(65, 'a')));
}

}  // namespace
}  // namespace tq::kb
