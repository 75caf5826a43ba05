/*
 * Drives the downloads of description lists and descriptions against a local server, with lists
 * written as text here, packed and placed in its folder. DownloadWebList fetches and unpacks a
 * list, checks its kind and stores the sub-lists it names, handing back the path of the unpacked
 * file; LoadWebListEntries then reads the entries and filter values from that file.
 * DownloadWebDescription fetches the description of one entry and leaves it to its caller to
 * report a failure. After a failure the tests look at the box shown, the navigation database, the
 * status line and the scratch folder, since each of them could keep traces.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>
#include <csignal>

#include "WebListsHarness.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/weblists/DescriptionDownload.h"
#include "matcher/weblists/ListDownload.h"
#include "matcher/weblists/NavigationDB.h"
#include "matcher/weblists/WebListText.h"
#include "matcher/weblists/WebPanes.h"
#include "platform/ui/Status.h"
#include "test_support.h"

using namespace tq;
using namespace tq::test;

namespace {

// These two are the opening paragraphs of the failure boxes; a reason may follow after an empty
// line. The first goes with kFailedTitle and covers transfer, unpacking, memory and scratch files,
// the second goes with kInvalidTitle and covers what the list says.
const char* const kCouldNot = "The selected description list could not be downloaded.";
const char* const kInvalid = "The selected description list is invalid.";
const char* const kFailedTitle = "Failed To Download From Web";
const char* const kInvalidTitle = "Invalid Description List";

// The rows are raw attribute text and nothing is escaped, so a test can put broken XML in. Each
// row takes a line of its own, and the line numbers expected in the messages further down depend
// on that. Without rows the section is still there, opened and closed.
QByteArray section(const QByteArray& tag, const QByteArray& row, const QList<QByteArray>& rows) {
  QByteArray out = "\t\t<" + tag + ">";
  for (const QByteArray& r : rows) out += "\n\t\t\t<" + row + " " + r + "/>";
  return out + "\n\t\t</" + tag + ">";
}

QByteArray list(const QString& kind, const QList<QByteArray>& nav, const QList<QByteArray>& entries,
                const QList<QByteArray>& filters) {
  // Sub-lists, entries and filter values follow in this order. Tests that need a missing section
  // or a wrong mark alter the finished text with replace().
  return webdata::ListText(kind, section("navTable", "navRow", nav), section("indexTable", "indexRow", entries),
                           section("filterTable", "filterRow", filters));
}

// A stream that unpacks to far more than the cap, built without holding the unpacked bytes.
QByteArray bomb(qint64 unpacked) {
  // Zeroed, so zlib finds null allocator fields and uses its own allocation functions.
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  // One block of 1 MiB of zeros is fed in again and again, and the packed output is collected in
  // pieces of 64 KiB.
  QByteArray zeros(1 << 20, '\0'), out, chunk(1 << 16, '\0');
  for (qint64 done = 0; done < unpacked; done += zeros.size()) {
    // deflate moves next_in forward and counts avail_in down, so both are set again for each
    // block.
    z.next_in = reinterpret_cast<Bytef*>(zeros.data());
    z.avail_in = uInt(zeros.size());
    // The last block ends the stream. For 300 MiB that is the 300th pass, where done is 299 MiB
    // and one block more reaches the total.
    const int flush = done + zeros.size() >= unpacked ? Z_FINISH : Z_NO_FLUSH;
    // A completely filled output piece means that deflate may hold more, so it is called again
    // until it leaves room.
    do {
      z.next_out = reinterpret_cast<Bytef*>(chunk.data());
      z.avail_out = uInt(chunk.size());
      deflate(&z, flush);
      // avail_out is what was left unused, so just the written part of the piece is appended.
      out.append(chunk.constData(), chunk.size() - int(z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return out;
}

class Downloads : public WebListsHarness {
 protected:
  // The number of stored sub-lists and nodes; comparing it before and after a refused download
  // shows whether rows were left behind.
  int navRows() { return weblists::NavConnection(true).scalar("SELECT COUNT(*) FROM tbl_Navigation").toInt(); }
  // Scratch files of a kind in BackupFolder: "X-*.xml" unpacked lists, "D-*" descriptions.
  static QStringList scratch(const QString& pattern) {
    // Scratch names start with the backup prefix and some text, then a space and the letter of
    // their kind, which is why the pattern is put behind "* ".
    return QDir(store::paths().BackupFolder).entryList({store::kBackupPrefix + "* " + pattern}, QDir::Files);
  }
};

}  // namespace

TEST_F(Downloads, EachFailureHasItsMessageAndChangesNothing) {
  // A list with nothing wrong in it. Several of the files below differ from it in one respect, so
  // the refusal can be blamed on that.
  const QByteArray good = list("Ins", {"DisplayName='Sub' URL='http://x/s.zmx' Comment='c'"},
                               {"Title='T' URL='http://x/d.zkb' TableName='tbl_0000000002'"}, {"FilterType='0' FilterValue='S'"});
  writeBytes(web("one.zmx"), "x");
  writeBytes(web("notzlib.zmx"), "this is no zlib stream at all");
  writeBytes(web("blank.zmx"), net::Deflate(" " + good));
  writeBytes(web("model.zmx"), net::Deflate(QByteArray(good).replace("Type='Ins'", "Type='Mdl'")));
  writeBytes(web("long.zmx"), net::Deflate(list("Ins", {"DisplayName='" + QByteArray(300, 'n') + "' URL='u'"}, {}, {})));
  writeBytes(web("counted.zmx"), net::Deflate(list("Ins", {"NodeID='1' DisplayName='Clash' URL='u'"}, {}, {})));
  // Misspells the opening and the closing tag alike, so the text stays well formed and just the
  // section is missing.
  writeBytes(web("nonav.zmx"), net::Deflate(QByteArray(good).replace("navTable", "navTabel")));
  writeBytes(web("bomb.zmx"), bomb(qint64(300) << 20));
  writeBytes(web("empty.zmx"), net::Deflate(""));
  writeBytes(web("plain.zmx"), good);
  // The packed list is whole here and only what follows its end is too much. The reader has to
  // notice the leftover bytes instead of stopping happily at the end of the stream.
  writeBytes(web("zeros.zmx"), net::Deflate(good) + QByteArray(1 << 20, '\0'));
  writeBytes(web("cut.zmx"), net::Deflate(good).chopped(10));
  QByteArray damaged = net::Deflate(good);
  // The last byte of a zlib stream belongs to its checksum, so the data still unpacks and only the
  // final comparison can fail. XOR with a value other than zero always changes the byte.
  damaged[damaged.size() - 1] = char(damaged[damaged.size() - 1] ^ 0x55);
  writeBytes(web("damaged.zmx"), damaged);
  const QString other = QStringLiteral("http://localhost:%1/credentials").arg(server->port());
  // A list that came but did not unpack, named as the navigator shows it and by its address.
  const auto notUnpacked = [](const QString& url, const QString& why) {
    return QString(kCouldNot) + "\r\n\r\nThe list \"System Lists:\" at " + server->url(url) +
           " came, but it could not be unpacked: " + why + ".";
  };
  startMatcher();
  // The steady trickle needs ten seconds for 11000 bytes at 1100 a second, so it runs into this
  // limit. The limits are set after startMatcher, which sets one of them itself.
  weblists::State().limits.totalSeconds = 3;
  // Only a stall is too slow: a loaded machine may send the steady trickle below 1 KB in a second.
  weblists::State().limits.lowSpeedBytesPerSecond = 1;
  const int before = navRows();
  const struct {
    const char* name;
    QString url;
    // An empty message means that the failure shows no box at all, as with a 404 or a stalled
    // transfer.
    QString message;
    QString title;
  } cases[] = {
      {"404", server->url("/missing.zmx"), "", ""},
      {"500", server->url("/status/500"), "", ""},
      {"stall", server->url("/stall"), "", ""},
      {"steady but too slow", server->url("/trickle?rate=1100&bytes=11000"),
       "The download of the description list \"System Lists:\" took too long: it was stopped after three seconds.",
       kFailedTitle},
      {"bad scheme", "ftp://127.0.0.1/x.zmx", "", ""},
      {"one byte", server->url("/one.zmx"), weblists::WebDownloadErrorText(), kFailedTitle},
      {"not zlib", server->url("/notzlib.zmx"), notUnpacked("/notzlib.zmx", "what came is no packed file"), kFailedTitle},
      {"served unpacked", server->url("/plain.zmx"),
       notUnpacked("/plain.zmx", "it came as plain text, where a description list comes packed"), kFailedTitle},
      {"a megabyte of zeros after the packed list", server->url("/zeros.zmx"),
       notUnpacked("/zeros.zmx", "bytes that are no part of it follow the end of its packed data"), kFailedTitle},
      {"packed data cut short", server->url("/cut.zmx"),
       notUnpacked("/cut.zmx", "its packed data ends before it is whole: the file may have been cut short"), kFailedTitle},
      {"packed data damaged", server->url("/damaged.zmx"), notUnpacked("/damaged.zmx", "its packed data is damaged"),
       kFailedTitle},
      {"decompression bomb", server->url("/bomb.zmx"),
       QString(kCouldNot) + "\r\n\r\nThe list \"System Lists:\" at " + server->url("/bomb.zmx") +
           " unpacks to more than 64 MB, far more than any description list holds.",
       kFailedTitle},
      {"empty text", server->url("/empty.zmx"), weblists::WebDownloadErrorText(), kFailedTitle},
      {"blank before <?xml", server->url("/blank.zmx"), kCouldNot, kFailedTitle},
      {"the other kind's marker", server->url("/model.zmx"),
       QString(kInvalid) + "\r\n\r\nIt is a list of models, and it was chosen among the lists of instances.", kInvalidTitle},
      {"an over-long value", server->url("/long.zmx"),
       QString(kInvalid) + "\r\n\r\nSub-list 1 (\"" + QString(40, 'n') +
           "...\") has a DisplayName of 300 characters, more than the 255 its column holds.",
       kInvalidTitle},
      {"a row with its own number", server->url("/counted.zmx"),
       QString(kInvalid) +
           "\r\n\r\nSub-list 1 (\"Clash\") brings a NodeID of its own, but the rows of a list are numbered as they are "
           "stored.",
       kInvalidTitle},
      {"no navTable", server->url("/nonav.zmx"),
       QString(kInvalid) +
           "\r\n\r\nThe list has no navTable section, which holds the lists it names, or that section is not closed.",
       kInvalidTitle},
      {"redirect to another host", server->url("/redirect?to=") + QUrl::toPercentEncoding(other),
       notUnpacked("/redirect?to=" + QUrl::toPercentEncoding(other), "what came is no packed file"), kFailedTitle},
  };
  for (const auto& c : cases) {
    dialogs.clear();
    QString xml;
    // Node 1 is the one shown as "System Lists:", which is the name the messages give to the list.
    EXPECT_FALSE(weblists::DownloadWebList(true, c.url, "tbl_0000000099", 1, xml)) << c.name;
    if (c.message.isEmpty()) {
      EXPECT_TRUE(dialogs.messages().isEmpty()) << c.name;
    } else {
      // An ASSERT, because the lines below index the first message and must not run without one.
      ASSERT_EQ(dialogs.messages().size(), 1) << c.name;
      EXPECT_EQ(dialogs.messages()[0].text, c.message) << c.name;
      EXPECT_EQ(dialogs.messages()[0].title, c.title) << c.name;
      EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information) << c.name;
    }
    EXPECT_EQ(navRows(), before) << c.name;
    // The list's table is made as part of a successful download, so it must not exist after a
    // refusal.
    EXPECT_FALSE(weblists::NavConnection(true).tableExists("tbl_0000000099")) << c.name;
    QString state;
    // No state may be recorded for the node, or it would count as downloaded.
    EXPECT_FALSE(weblists::GetNavigationNodeState(true, 1, state)) << c.name;
    EXPECT_EQ(ui::currentStatus(), "Ready.") << c.name;
    // Two kinds of scratch files are looked for, the .xob rowset files and the unpacked lists, as
    // a failure may come before or after either is written.
    EXPECT_TRUE(QDir(store::paths().BackupFolder).entryList({"*.xob"}).isEmpty()) << c.name;
    EXPECT_TRUE(scratch("X-*.xml").isEmpty()) << c.name;
  }
  // What the other host was sent.
  const net::HttpResult r = weblists::FetchUrl(server->url("/redirect?to=") + QUrl::toPercentEncoding(other));
  // The address answers with whether credentials came along, so the body itself shows that the
  // redirect to the other host did not carry them.
  EXPECT_EQ(r.body, "credentials sent: no");
  // The password never appears in what the user was shown.
  for (const auto& shown : dialogs.log()) EXPECT_FALSE(shown.text.contains("tessor4&2"));
}

// What a download may unpack to has a ceiling well above any real list or description: a list
// past it is refused in the box of a download that could not be made, the list named, and
// nothing is stored; a description past it is not used.
TEST_F(Downloads, ADownloadThatUnpacksPastTheCeilingIsRefused) {
  const qint64 ceiling = weblists::kMaxUnpackedDownloadBytes;
  // Pads a text with blanks to exactly one byte past the ceiling. With an opener of 4 bytes and a
  // closer of 5, a text of 1000 bytes gets ceiling + 1 - 1009 blanks, and everything together is
  // ceiling + 1 long.
  const auto pastCeiling = [&](QByteArray text, qsizetype at, const QByteArray& open, const QByteArray& close) {
    text.insert(at, open + QByteArray(ceiling + 1 - text.size() - open.size() - close.size(), ' ') + close);
    return net::Deflate(text);
  };
  const QByteArray good = list("Ins", {"DisplayName='Sub' URL='http://x/s.zmx' Comment='c'"},
                               {"Title='T' URL='http://x/d.zkb' TableName='tbl_0000000002'"}, {"FilterType='0' FilterValue='S'"});
  // The padding sits in an XML comment, so the list remains valid and its size is the one thing
  // left to refuse.
  writeBytes(web("big.zmx"), pastCeiling(good, good.indexOf("<descriptionList>"), "<!--", "-->\r\n"));
  QByteArray description;
  {
    QFile f(web("tqref/instances/desc/2.zkb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A failed unpacking gives an empty array, which the assertion below turns into a test failure
    // instead of padding nothing.
    description = net::Inflate(f.readAll(), ceiling).value_or(QByteArray());
    ASSERT_FALSE(description.isEmpty());
  }
  // A real description with blanks behind its end, so that its beginning is still what a
  // description starts with.
  writeBytes(web("big.zkb"), pastCeiling(description, description.size(), {}, {}));
  writeBytes(web("bigdesc.zmx"),
             net::Deflate(list("Ins", {},
                               {"Title='Big' URL='" + server->url("/big.zkb").toUtf8() + "' TableName='tbl_0000000002'"},
                               {"FilterType='0' FilterValue='S'"})));
  {
    // The user's own lists are in the system database and have to be there before the matcher
    // starts and builds its navigation tree. The block closes the connection before that.
    db::Connection c(db("TQ_sys.zyn"));
    // The table may not exist yet; it is then created with the program's own definition.
    if (!c.tableExists("tbl_UserWebLists")) c.execute(weblists::GetUserWebListsTableDDL());
    c.execute("INSERT INTO tbl_UserWebLists VALUES (0, 'Mine', ?, '')", {server->url("/bigdesc.zmx")});
  }
  startMatcher();
  const int before = navRows();
  const QString url = server->url("/big.zmx");
  QString xml;
  EXPECT_FALSE(weblists::DownloadWebList(true, url, "tbl_0000000099", 1, xml));
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, QString(kCouldNot) + "\r\n\r\nThe list \"System Lists:\" at " + url +
                                            " unpacks to more than 64 MB, far more than any description list holds.");
  EXPECT_EQ(dialogs.messages()[0].title, kFailedTitle);
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
  EXPECT_EQ(navRows(), before);
  EXPECT_FALSE(weblists::NavConnection(true).tableExists("tbl_0000000099"));
  EXPECT_TRUE(scratch("X-*.xml").isEmpty());
  EXPECT_EQ(ui::currentStatus(), "Ready.");

  dialogs.clear();
  // The second root holds the user's lists, and its first child is the one inserted above.
  // Selecting it downloads and loads the small list, which itself is well below the ceiling.
  navTree(6)->setFocusedNode(navTree(6)->root(1)->child(0));
  ASSERT_TRUE(weblists::SelectWebList(6));
  // The name of the list's table is known only after the selection, so it is read from the pane's
  // slot here.
  const QString table = store::PaneSlots(6).TableName;
  const qint64 entry =
      weblists::NavConnection(true).scalar("SELECT NodeID FROM [" + table + "] WHERE Title = 'Big'").toLongLong();
  QString path, nodeTable;
  EXPECT_FALSE(weblists::DownloadWebDescription(6, entry, path, nodeTable));
  // The entry must stay unmarked, as a mark would claim a local copy that does not exist.
  EXPECT_EQ(weblists::NavConnection(true).scalar("SELECT Downloaded FROM [" + table + "] WHERE NodeID = ?", {entry}).toInt(), 0);
  EXPECT_TRUE(scratch("D-*").isEmpty());
  // A refused description shows no box of its own, unlike a refused list above.
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Rows of a list that carry attributes no schema declares, each row one of a name of its own,
// load as if they did not: the sub-lists, entries and filter values arrive with their values.
TEST_F(Downloads, AttributesNoSchemaDeclaresAreLeftOut) {
  QList<QByteArray> nav, entries, filters;
  for (int i = 1; i <= 30; ++i) {
    const QByteArray n = QByteArray::number(i);
    // Each row has an extra attribute with a name of its own, N1 to N30, so the rows of one
    // section together carry thirty undeclared names.
    nav << "DisplayName='Sub " + n + "' URL='http://x/s" + n + ".zmx' Comment='c' N" + n + "='" + n + "'";
    entries << "Title='T " + n + "' URL='http://x/d" + n + ".zkb' TableName='tbl_0000000002' E" + n + "='" + n + "'";
    filters << "FilterType='0' FilterValue='S " + n + "' F" + n + "='" + n + "'";
  }
  writeBytes(web("wide.zmx"), net::Deflate(list("Ins", nav, entries, filters)));
  startMatcher();
  QString xml;
  ASSERT_TRUE(weblists::DownloadWebList(true, server->url("/wide.zmx"), "tbl_0000000001", 1, xml));
  ASSERT_TRUE(weblists::LoadWebListEntries(true, "tbl_0000000001", xml));
  EXPECT_TRUE(dialogs.messages().isEmpty());
  db::Connection& c = weblists::NavConnection(true);
  // The conditions test the values as well as the number of rows, so a row that lost a field to
  // the extra attribute would be missing from the count.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_Navigation WHERE ParentNodeID = 1 AND DisplayName LIKE 'Sub %' "
                     "AND URL LIKE 'http://x/s%.zmx' AND Comment = 'c'").toInt(), 30);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_0000000001 WHERE ParentNodeID = 1 AND Title LIKE 'T %' "
                     "AND TableName = 'tbl_0000000002'").toInt(), 30);
  // The filter values of a list are in a table named like the list's own, with an F at the end.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_0000000001F WHERE FilterType = 0 AND FilterValue LIKE 'S %'").toInt(), 30);
}

// A list that cannot be loaded says why: a value longer than its column holds is named by its
// row, its field and the column's width; a row wider than the rows of its kind may be, also
// behind a comment that holds an apostrophe, is refused as such; a section missing or never
// closed, a list of the other kind or of no kind, an entry without its Title are each named.
TEST_F(Downloads, AnInvalidListNamesWhatIsWrong) {
  const QByteArray nav = "DisplayName='Sub' URL='http://x/s.zmx' Comment='c'";
  // The second entry is the bad one, with 31 characters for a column of 30, so the message has to
  // count rows to name it.
  const QList<QByteArray> entries = {"Title='T 1' URL='http://x/d1.zkb' TableName='tbl_0000000002'",
                                     "Title='T 2' Commodities='" + QByteArray(31, 'c') + "' URL='http://x/d2.zkb'"};
  const QList<QByteArray> filters = {"FilterType='0' FilterValue='S'", "FilterType='0' FilterValue='" + QByteArray(51, 'f') + "'"};
  const QByteArray fit = "Title='T' URL='http://x/d.zkb' TableName='tbl_0000000002'";
  // Opened here by hand, as section() cannot put a comment in front of a row. The apostrophe in
  // the comment would lead a scanner astray that takes it for the start of a quoted value.
  QByteArray wideNav = "<!-- the mine's lists -->\n\t\t\t<navRow " + nav;
  for (int k = 1; k <= 2000; ++k) wideNav += " N" + QByteArray::number(k) + "='1'";
  writeBytes(web("wideentry.zmx"), net::Deflate(list("Ins", {nav}, entries, {filters[0]})));
  writeBytes(web("widefilter.zmx"), net::Deflate(list("Ins", {nav}, {fit}, filters)));
  // Inserted directly behind the opening tag, which makes it the one row of an otherwise empty
  // section.
  writeBytes(web("widenav.zmx"), net::Deflate(list("Ins", {}, {fit}, {filters[0]}).replace("<navTable>", "<navTable>\n\t\t\t" + wideNav + "/>")));
  const QByteArray good = list("Ins", {nav}, {fit}, {filters[0]});
  writeBytes(web("nonav.zmx"), net::Deflate(QByteArray(good).replace("navTable", "navTabel")));
  // Changes the closing tag alone, so the section is opened and never ended.
  writeBytes(web("unclosednav.zmx"), net::Deflate(QByteArray(good).replace("</navTable>", "</navTabel>")));
  writeBytes(web("model.zmx"), net::Deflate(QByteArray(good).replace("Type='Ins'", "Type='Mdl'")));
  writeBytes(web("nokind.zmx"), net::Deflate(QByteArray(good).replace("<!-- Type='Ins' -->", "")));
  writeBytes(web("noentries.zmx"), net::Deflate(QByteArray(good).replace("indexTable", "indexTabel")));
  writeBytes(web("nofilters.zmx"), net::Deflate(QByteArray(good).replace("filterTable", "filterTabel")));
  writeBytes(web("notitle.zmx"), net::Deflate(list("Ins", {nav}, {fit, "URL='http://x/d2.zkb'"}, {filters[0]})));
  startMatcher();
  const struct {
    const char* name;
    QString file;
    // Tells which step finds the fault. With false DownloadWebList itself refuses the list; with
    // true it succeeds, because it does not look at entries and filters, and LoadWebListEntries
    // refuses.
    bool downloads;
    QString reason;
  } cases[] = {
      {"a Commodities too long", "/wideentry.zmx", true,
       "Entry 2 (\"T 2\") has a Commodities of 31 characters, more than the 30 its column holds."},
      {"a FilterValue too long", "/widefilter.zmx", true,
       "Filter value 2 (\"" + QString(40, 'f') + "...\") has a FilterValue of 51 characters, more than the 50 its "
       "column holds."},
      {"a navigation row too wide behind a comment", "/widenav.zmx", false,
       "A row carries 2006 attributes, but its rows hold 8 fields and may carry at most 16."},
      {"no navTable", "/nonav.zmx", false,
       "The list has no navTable section, which holds the lists it names, or that section is not closed."},
      {"a navTable never closed", "/unclosednav.zmx", false,
       "The list has no navTable section, which holds the lists it names, or that section is not closed."},
      {"a list of models", "/model.zmx", false, "It is a list of models, and it was chosen among the lists of instances."},
      {"no kind mark", "/nokind.zmx", false,
       "It does not say which descriptions it lists: the mark <!-- Type='Ins' --> is missing."},
      {"no indexTable", "/noentries.zmx", true,
       "The list has no indexTable section, which holds its entries, or that section is not closed."},
      {"no filterTable", "/nofilters.zmx", true,
       "The list has no filterTable section, which holds the values of its filters, or that section is not closed."},
      {"an entry without its Title", "/notitle.zmx", true, "Entry 2 has no Title, which every entry of a list needs."},
  };
  // Each case takes the next node and so a table of its own, from 11 on; a table left by one case
  // cannot satisfy the check of another.
  qint32 node = 10;
  for (const auto& c : cases) {
    dialogs.clear();
    const QString table = weblists::WebListTableName(++node);
    QString xml;
    ASSERT_EQ(weblists::DownloadWebList(true, server->url(c.file), table, node, xml), c.downloads) << c.name;
    if (c.downloads) {
      EXPECT_FALSE(weblists::LoadWebListEntries(true, table, xml)) << c.name;
    }
    // One box in total, whichever of the two steps showed it.
    ASSERT_EQ(dialogs.messages().size(), 1) << c.name;
    EXPECT_EQ(dialogs.messages()[0].text, QString(kInvalid) + "\r\n\r\n" + c.reason) << c.name;
    EXPECT_EQ(dialogs.messages()[0].title, kInvalidTitle) << c.name;
    EXPECT_EQ(weblists::NavConnection(true).tableExists(table), c.downloads) << c.name;
    if (c.downloads) {
      // The single row is the one the download puts at the top of the table. In the filter cases
      // the entries were readable, so this also shows that entries are not kept when the filter
      // values fail.
      EXPECT_EQ(weblists::NavConnection(true).scalar("SELECT COUNT(*) FROM " + table).toInt(), 1) << c.name;
      EXPECT_EQ(weblists::NavConnection(true).scalar("SELECT COUNT(*) FROM " + table + "F").toInt(), 0) << c.name;
    }
    EXPECT_TRUE(QDir(store::paths().BackupFolder).entryList({"*.xob"}).isEmpty()) << c.name;
    EXPECT_EQ(ui::currentStatus(), "Ready.") << c.name;
  }
}

// A list whose text the XML reader cannot read names the entry, or the place between entries,
// where the reading stopped, by its line in the list, and says why in the system's words: a raw
// "<" (of a comment) in a Title, a NUL, an entity XML does not know, a lone "&", a comment never
// closed, a list cut short inside an entry or between two. Nothing of the list is stored.
TEST_F(Downloads, AListTheReaderCannotReadSaysWhereAndWhy) {
  const QByteArray nav = "DisplayName='Sub' URL='http://x/s.zmx' Comment='c'";
  const QByteArray first = "Title='T 1' URL='http://x/d1.zkb' TableName='tbl_0000000002'";
  const QByteArray third = "Title='T 3' URL='http://x/d3.zkb' TableName='tbl_0000000002'";
  const auto withSecond = [&](const QByteArray& title) {
    return list("Ins", {nav}, {first, "Title='" + title + "' URL='http://x/d2.zkb'", third}, {"FilterType='0' FilterValue='S'"});
  };
  const QString lessThan = "a \"<\" stands inside a value or a tag, where XML takes it only written as &lt;.";
  // The list of three entries up to the end of what, as a list cut short.
  const auto cutAfter = [&](const QByteArray& what) {
    const QByteArray whole = withSecond("T 2");
    // Keeps the text up to and including the given piece, so the last character of that piece is
    // where the list ends.
    return whole.left(whole.indexOf(what) + what.size());
  };
  // Lines: the declaration, the kind mark, <descriptionList>, <navTable>, its row, </navTable>,
  // <indexTable>, then one entry a line.
  const struct {
    const char* name;
    // A byte array and no C string, since one case carries a NUL. That title is built with an
    // explicit length of 8, because the length would otherwise be taken up to the NUL.
    QByteArray text;
    QString reason;
  } cases[] = {
      {"a Title holding a raw comment opener", withSecond("Mine <!-- x"), "Entry 2 cannot be read (line 9 of the list): " + lessThan},
      {"a Title holding a NUL", withSecond(QByteArray("Mine \0 x", 8)),
       "Entry 2 cannot be read (line 9 of the list): a control character (code 0) stands there, which XML cannot carry."},
      {"a Title holding &nbsp;", withSecond("Mine&nbsp;Two"),
       "Entry 2 cannot be read (line 9 of the list): the entity &nbsp; stands there, which XML does not know (it knows "
       "&amp;, &lt;, &gt;, &apos; and &quot;; any other character is written as itself or by its number, as &#160;)."},
      {"a Title holding a lone &", withSecond("Smith & Sons"),
       "Entry 2 cannot be read (line 9 of the list): an \"&\" stands there that begins no reference; a lone \"&\" is "
       "written &amp;."},
      {"a comment never closed", withSecond("T 2").replace("<indexRow Title='T 2'", "<!-- old entries\r\n\t\t\t<indexRow Title='T 2'"),
       "The list cannot be read after entry 1 (line 9): a comment opens there (\"<!--\") and is never closed (\"-->\")."},
      {"a comment never closed before the first entry",
       withSecond("T 2").replace("<indexRow Title='T 1'", "<!-- old entries\r\n\t\t\t<indexRow Title='T 1'"),
       "The list cannot be read before its first entry (line 8): a comment opens there (\"<!--\") and is never closed "
       "(\"-->\")."},
      {"a list cut inside an entry", cutAfter("http://x/d2"),
       "Entry 2 cannot be read (line 9 of the list): the file ends before its rows do: it may have been cut short."},
      {"a list cut between entries", cutAfter("d1.zkb' TableName='tbl_0000000002'/>"),
       "The list cannot be read after entry 1 (line 8): the file ends before its rows do: it may have been cut short."},
  };
  startMatcher();
  qint32 node = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = QString("/unreadable%1.zmx").arg(node);
    // Drops the leading slash, which the address needs and the file path does not.
    writeBytes(web(file.mid(1)), net::Deflate(c.text));
    // The file was named before the number went up, so unreadable10.zmx goes with the table of
    // node 11. The two need not agree, they only have to be new for each case.
    const QString table = weblists::WebListTableName(++node);
    QString xml;
    // The download reads the section of sub-lists alone, which is sound in these cases, so the
    // fault in the entries comes out when they are loaded.
    ASSERT_TRUE(weblists::DownloadWebList(true, server->url(file), table, node, xml));
    dialogs.clear();
    EXPECT_FALSE(weblists::LoadWebListEntries(true, table, xml));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QString(kInvalid) + "\r\n\r\n" + c.reason);
    EXPECT_EQ(dialogs.messages()[0].title, kInvalidTitle);
    // Still just the row made by the download, even where the first entry could be read before the
    // fault.
    EXPECT_EQ(weblists::NavConnection(true).scalar("SELECT COUNT(*) FROM " + table).toInt(), 1);
    EXPECT_FALSE(weblists::IsWebListLoaded(true, table));
    EXPECT_TRUE(QDir(store::paths().BackupFolder).entryList({"*.xob"}).isEmpty());
    EXPECT_EQ(ui::currentStatus(), "Ready.");
  }
  // The same in the lists a list names, which its download reads.
  dialogs.clear();
  writeBytes(web("unreadablenav.zmx"),
             net::Deflate(list("Ins", {"DisplayName='Sub <!-- x' URL='http://x/s.zmx'"}, {first}, {"FilterType='0' FilterValue='S'"})));
  QString xml;
  EXPECT_FALSE(weblists::DownloadWebList(true, server->url("/unreadablenav.zmx"), "tbl_0000000099", 1, xml));
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, QString(kInvalid) + "\r\n\r\nSub-list 1 cannot be read (line 5 of the list): " + lessThan);
  EXPECT_FALSE(weblists::NavConnection(true).tableExists("tbl_0000000099"));
  // And a list cut short inside a list it names.
  dialogs.clear();
  const QByteArray named = list("Ins", {"DisplayName='Sub' URL='http://x/s.zmx'", "DisplayName='Other' URL='http://x/o.zmx'"},
                                {first}, {"FilterType='0' FilterValue='S'"});
  writeBytes(web("cutnav.zmx"), net::Deflate(named.left(named.indexOf("Other"))));
  EXPECT_FALSE(weblists::DownloadWebList(true, server->url("/cutnav.zmx"), "tbl_0000000099", 1, xml));
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, QString(kInvalid) +
                                            "\r\n\r\nSub-list 2 cannot be read (line 6 of the list): the file ends "
                                            "before its rows do: it may have been cut short.");
  EXPECT_FALSE(weblists::NavConnection(true).tableExists("tbl_0000000099"));
}

// A scratch file that cannot be written is no fault of the list: it is named in the box of a
// download that could not be made, the rowset files of a load past a file size limit (as on a
// full disk) and the raw download file of a download alike.
TEST_F(Downloads, AScratchFileThatCannotBeWrittenIsNamed) {
  const QByteArray nav = "DisplayName='Sub' URL='http://x/s.zmx' Comment='c'";
  const QByteArray filter = "FilterType='0' FilterValue='S'";
  startMatcher();
  QList<QByteArray> many;
  // 200 entries, so that the rowset file written while loading grows well past the 2048 bytes
  // allowed below.
  for (int i = 1; i <= 200; ++i) many << "Title='Entry " + QByteArray::number(i) + "' URL='http://x/d" + QByteArray::number(i) + ".zkb'";
  writeBytes(web("long.zmx"), net::Deflate(list("Ins", {nav}, many, {filter})));
  QString xml;
  // Downloaded before any limit is set, as the load needs the unpacked file whole.
  ASSERT_TRUE(weblists::DownloadWebList(true, server->url("/long.zmx"), "tbl_0000000050", 50, xml));
  const int before = navRows();
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write returns an error instead, which is what a full disk would give.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  const auto limitWrites = [&](rlim_t bytes) {
    struct rlimit small = old;
    // Lowers the soft limit alone. The hard limit stays, so the process may raise it again without
    // special rights.
    small.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  };
  // An ASSERT leaves the test early, and the limit holds for the whole process. The guard makes
  // sure that later tests can write again, and puts the signal handling back.
  const auto restore = qScopeGuard([&] {
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
  });
  // Accepts either scratch file, the numbered rowset file or the raw download. Folder and file
  // names are escaped, because a dot in a path would otherwise match anything.
  const QRegularExpression notWritten(
      QRegularExpression::escape(QString(kCouldNot) + "\r\n\r\nThe scratch file " + store::paths().BackupFolder) +
      "(data H[0-9]+\\.xob|" + QRegularExpression::escape(QFileInfo(weblists::State().RawDownloadPath).fileName()) +
      ") could not be written: the system refused the writing\\.");
  dialogs.clear();
  ASSERT_TRUE(limitWrites(2048));
  EXPECT_FALSE(weblists::LoadWebListEntries(true, "tbl_0000000050", xml));
  // Lifted before the checks, so that nothing the test reports or writes is cut off by the limit.
  ASSERT_TRUE(limitWrites(old.rlim_cur));
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(notWritten.match(dialogs.messages()[0].text).hasMatch()) << dialogs.messages()[0].text.toStdString();
  // The pattern takes either file, so this line settles that it was the rowset file that failed.
  EXPECT_TRUE(dialogs.messages()[0].text.contains("data H")) << dialogs.messages()[0].text.toStdString();
  EXPECT_EQ(dialogs.messages()[0].title, kFailedTitle);
  EXPECT_FALSE(weblists::IsWebListLoaded(true, "tbl_0000000050"));
  EXPECT_TRUE(QDir(store::paths().BackupFolder).entryList({"*.xob"}).isEmpty());

  dialogs.clear();
  // 64 bytes are too few even for the packed list, so the download fails earlier, at the raw file
  // it writes first.
  ASSERT_TRUE(limitWrites(64));
  EXPECT_FALSE(weblists::DownloadWebList(true, server->url("/long.zmx"), "tbl_0000000051", 51, xml));
  ASSERT_TRUE(limitWrites(old.rlim_cur));
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(notWritten.match(dialogs.messages()[0].text).hasMatch()) << dialogs.messages()[0].text.toStdString();
  EXPECT_TRUE(dialogs.messages()[0].text.contains(" C-")) << dialogs.messages()[0].text.toStdString();
  // The count was taken after the first download, so it shows that the second one added no
  // sub-lists.
  EXPECT_EQ(navRows(), before);
  EXPECT_FALSE(weblists::NavConnection(true).tableExists("tbl_0000000051"));
}

// Memory that runs out while a chosen list is read is told as such, not as an invalid list: here
// the address space the process may still take is capped below what reading the list needs.
TEST_F(Downloads, MemoryRunningOutWhileAListIsReadIsToldAsSuch) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any cap would leave";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any cap would leave";
#endif
#endif
  // 16 MiB of a single character pack down to very little, so the transfer is short, while the
  // unpacked list needs real memory to read.
  const qsizetype padding = qsizetype(16) << 20;
  writeBytes(web("large.zmx"),
             net::Deflate(list("Ins", {}, {"Title='T' URL='http://x/d.zkb'"}, {"FilterType='0' FilterValue='S'"})
                              .replace("<indexTable>", "<indexTable>\r\n\t\t\t<!-- " + QByteArray(padding, 'x') + " -->")));
  startMatcher();
  QString xml;
  // The download runs without the cap, so just the reading has to do with little memory.
  ASSERT_TRUE(weblists::DownloadWebList(true, server->url("/large.zmx"), "tbl_0000000001", 1, xml));
  dialogs.clear();
  // The first field of statm is the size of the process in pages, so it is multiplied by the page
  // size. If the file cannot be opened the result is 0, which the assertion below catches.
  const auto usedAddressSpace = [] {
    QFile statm("/proc/self/statm");
    return statm.open(QIODevice::ReadOnly) ? rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(::getpagesize())
                                           : rlim_t(0);
  };
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
  const rlim_t used = usedAddressSpace();
  ASSERT_GT(used, rlim_t(0));
  struct rlimit capped = old;
  // Leaves 40 MiB above what is in use now, which is enough to start the reading and too little to
  // finish it. Again just the soft limit changes, so it can be raised afterwards.
  capped.rlim_cur = used + (rlim_t(40) << 20);
  ASSERT_EQ(::setrlimit(RLIMIT_AS, &capped), 0);
  // The result is kept and checked later, because the assertions allocate memory themselves and
  // should not run under the cap.
  const bool loaded = weblists::LoadWebListEntries(true, "tbl_0000000001", xml);
  ASSERT_EQ(::setrlimit(RLIMIT_AS, &old), 0);
  EXPECT_FALSE(loaded);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, QString(kCouldNot) + "\r\n\r\nThe reading of the list ran out of memory.");
  EXPECT_EQ(dialogs.messages()[0].title, kFailedTitle);
  EXPECT_FALSE(weblists::IsWebListLoaded(true, "tbl_0000000001"));
  EXPECT_TRUE(QDir(store::paths().BackupFolder).entryList({"*.xob"}).isEmpty());
  // With the memory back the list loads.
  dialogs.clear();
  // The same unpacked file is used again, so the failed attempt must have left both the file and
  // the empty table usable.
  EXPECT_TRUE(weblists::LoadWebListEntries(true, "tbl_0000000001", xml));
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The user's Cancel while a chosen list is read ends the reading: the list stays unloaded.
TEST_F(Downloads, ACancelWhileAListIsReadLoadsNothing) {
  QList<QByteArray> entries;
  // Enough entries for the reading to go on for a while, so that there is something to cancel.
  for (int i = 1; i <= 2000; ++i)
    entries << "Title='T " + QByteArray::number(i) + "' URL='http://x/d" + QByteArray::number(i) + ".zkb'";
  writeBytes(web("cancelled.zmx"), net::Deflate(list("Ins", {}, entries, {"FilterType='0' FilterValue='S'"})));
  startMatcher();
  QString xml;
  ASSERT_TRUE(weblists::DownloadWebList(true, server->url("/cancelled.zmx"), "tbl_0000000001", 1, xml));
  dialogs.clear();
  // Queued after the download, so the next progress box, the one of the reading, gets the Cancel
  // and not the box of the transfer.
  dialogs.queueProgressCancel();
  EXPECT_FALSE(weblists::LoadWebListEntries(true, "tbl_0000000001", xml));
  // The progress box and then the notice of the cancellation, with no failure box besides.
  ASSERT_EQ(dialogs.log().size(), 2);
  EXPECT_EQ(dialogs.log()[0].kind, ui::ScriptedDialogs::Shown::Progress);
  EXPECT_EQ(dialogs.log()[0].text, "Reading the description list...");
  EXPECT_EQ(dialogs.log()[0].answer, ui::Answer::Cancel);
  EXPECT_EQ(dialogs.log()[1].text, "The download was cancelled.");
  EXPECT_EQ(dialogs.log()[1].title, "Download Cancelled");
  EXPECT_FALSE(weblists::IsWebListLoaded(true, "tbl_0000000001"));
  // Asked separately from the loaded state, since entries could be stored without the list being
  // marked as loaded.
  EXPECT_FALSE(weblists::HasWebListEntries(true, "tbl_0000000001"));
  EXPECT_TRUE(QDir(store::paths().BackupFolder).entryList({"*.xob"}).isEmpty());
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  // The list loads when it is chosen again.
  dialogs.clear();
  EXPECT_TRUE(weblists::LoadWebListEntries(true, "tbl_0000000001", xml));
  // Counts the entries below row 1. Exactly 2000 shows that the cancelled attempt left none behind
  // to be doubled.
  EXPECT_EQ(weblists::NavConnection(true).scalar("SELECT COUNT(*) FROM tbl_0000000001 WHERE ParentNodeID = 1").toInt(), 2000);
}

// The reading of a list's section asks for Cancel before it cuts the section and between its
// rows; the first yes ends it, and a Cancel that came before the section writes no rowset file.
TEST(ListReading, LooksAtCancelBeforeTheSectionAndBetweenItsRows) {
  ScratchDir dir;
  QList<QByteArray> entries;
  for (int i = 1; i <= 500; ++i) entries << "Title='T " + QByteArray::number(i) + "' URL='http://x/d.zkb'";
  const QByteArray text = list("Ins", {}, entries, {});
  const QString file = dir.file("data H1.xob");
  // Reads the entries alone, from text in memory, so neither the server nor the matcher is needed.
  const auto read = [&](const std::function<bool()>& cancelled) {
    return weblists::ReadListSection(text, weblists::ListSection::Entries, true, 0, "tbl_0000000001", file, cancelled);
  };
  int asked = 0;
  // The counter never gets below zero, so this callback keeps answering no and merely counts how
  // often it is asked.
  EXPECT_EQ(read([&] { return ++asked < 0; }).rowCount(), 500);
  // More questions than rows: one for each of the 500 would not do, as there has to be one before
  // the section too.
  EXPECT_GT(asked, 500);
  asked = 0;
  EXPECT_THROW(read([&] { return ++asked == 250; }), interchange::RowsetReadCancelled);
  // Says yes at the 250th question and is not asked again. A further call would raise the counter
  // and answer no, which a careless reader could take as leave to go on.
  EXPECT_EQ(asked, 250);
  // The earlier reads may have left this file behind, and the last check would then see the old
  // one.
  QFile::remove(file);
  asked = 0;
  EXPECT_THROW(read([&] { return ++asked > 0; }), interchange::RowsetReadCancelled);
  // The first question already ends the reading, so it must come before the section is cut and
  // before the file is created.
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(QFile::exists(file));
}

// A rowset file that cannot be made is the scratch folder's fault, told with the file's path.
TEST(ListReading, ARowsetFileThatCannotBeWrittenIsNamed) {
  ScratchDir dir;
  const QString file = dir.file("data H7.xob");
  ASSERT_TRUE(QDir().mkpath(file));  // a folder where the file should go
  const QByteArray text = list("Ins", {}, {"Title='T' URL='http://x/d.zkb'"}, {});
  try {
    // Called without a cancel callback, which the function allows.
    weblists::ReadListSection(text, weblists::ListSection::Entries, true, 0, "tbl_0000000001", file);
    // Reached only if nothing was thrown, and a test that merely passed over that would not
    // notice.
    ADD_FAILURE() << "written";
  } catch (const weblists::ListScratchError& e) {
    EXPECT_EQ(e.message(), "The scratch file " + file + " could not be written: the system refused the writing.");
  }
}

TEST_F(Downloads, AListWithoutFilterValuesDownloadsButDoesNotLoad) {
  writeBytes(web("nofilter.zmx"),
             net::Deflate(list("Ins", {}, {"Title='T' URL='http://x/d.zkb' TableName='tbl_0000000002'"}, {})
                              .replace("filterTable", "filterTabel")));
  startMatcher();
  QString xml;
  // The download does not look at the filter section, so its absence shows up at the loading
  // below.
  ASSERT_TRUE(weblists::DownloadWebList(true, server->url("/nofilter.zmx"), "tbl_0000000001", 1, xml));
  EXPECT_TRUE(dialogs.messages().isEmpty());
  QString state;
  EXPECT_TRUE(weblists::GetNavigationNodeState(true, 1, state));
  // What is recorded for the node is the path of the unpacked file, the same one handed back to
  // the caller.
  EXPECT_EQ(state, xml);
  // No navRow: the node loses its expand button.
  EXPECT_EQ(weblists::NavConnection(true).scalar("SELECT HasChild FROM tbl_Navigation WHERE NodeID = 1").toInt(), 0);
  EXPECT_FALSE(weblists::LoadWebListEntries(true, "tbl_0000000001", xml));
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text,
            QString(kInvalid) + "\r\n\r\nThe list has no filterTable section, which holds the values of its filters, or "
                                "that section is not closed.");
  // The entry of the list is readable, yet just the row from the download is there: entries are
  // not stored without their filter values.
  EXPECT_EQ(weblists::NavConnection(true).scalar("SELECT COUNT(*) FROM tbl_0000000001").toInt(), 1);
  EXPECT_FALSE(weblists::IsWebListLoaded(true, "tbl_0000000001"));
  // A missing unpacked file loads nothing and says nothing.
  dialogs.clear();
  // No file means nothing to judge, so the call fails without blaming the list.
  EXPECT_FALSE(weblists::LoadWebListEntries(true, "tbl_0000000001", xml + ".gone"));
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Downloads, DescriptionsAreIdentifiedBeforeTheyAreUsed) {
  // The instance's and the model's description are both real files of the server. The entry
  // "Model" names the model's file in a list of instances, so its kind is the thing to be refused.
  const QString insDesc = server->url("/tqref/instances/desc/2.zkb");
  const QString mdlDesc = server->url("/tqref/models/desc/2.zkb");
  writeBytes(web("desc.zmx"),
             net::Deflate(list("Ins", {},
                               {"Title='Good' URL='" + insDesc.toUtf8() + "' TableName='tbl_0000000002'",
                                "Title='Model' URL='" + mdlDesc.toUtf8() + "' TableName='tbl_0000000002'",
                                "Title='Injected' URL='" + insDesc.toUtf8() + "?b' TableName='x; DROP'",
                                "Title='Absent table' URL='" + insDesc.toUtf8() + "?c' TableName='tbl_0000000777'",
                                "Title='Not a file' URL='" + server->url("/status/404").toUtf8() + "' TableName='tbl_0000000002'",
                                "Title='Good twice' URL='" + insDesc.toUtf8() + "' TableName='tbl_0000000002'"},
                               {"FilterType='0' FilterValue='S'"})));
  {
    db::Connection c(db("TQ_sys.zyn"));
    if (!c.tableExists("tbl_UserWebLists")) c.execute(weblists::GetUserWebListsTableDDL());
    c.execute("INSERT INTO tbl_UserWebLists VALUES (0, 'Mine', ?, '')", {server->url("/desc.zmx")});
  }
  startMatcher();
  qobject_cast<treegrid::TreeGrid*>(panes::PaneControls(6).NavTree.data())->setFocusedNode(
      navTree(6)->root(1)->child(0));
  ASSERT_TRUE(weblists::SelectWebList(6));
  const QString table = store::PaneSlots(6).TableName;
  // The title is compared as a whole, so "Good" does not find "Good twice".
  const auto idOf = [&](const QString& title) {
    return weblists::NavConnection(true).scalar("SELECT NodeID FROM [" + table + "] WHERE Title = ?", {title}).toLongLong();
  };
  const auto downloaded = [&](const QString& title) {
    return weblists::NavConnection(true).scalar("SELECT Downloaded FROM [" + table + "] WHERE Title = ?", {title}).toInt();
  };
  // The refused entries run before the first success, so the folder of unpacked descriptions must
  // be empty after each of them.
  for (const char* bad : {"Model", "Injected", "Absent table", "Not a file"}) {
    QString path, nodeTable;
    EXPECT_FALSE(weblists::DownloadWebDescription(6, idOf(bad), path, nodeTable)) << bad;
    EXPECT_EQ(downloaded(bad), 0) << bad;
    EXPECT_EQ(ui::currentStatus(), "Ready.");
    // What was unpacked for a refused description goes at once.
    EXPECT_TRUE(scratch("D-*").isEmpty()) << bad;
  }
  QString path, nodeTable;
  ASSERT_TRUE(weblists::DownloadWebDescription(6, idOf("Good"), path, nodeTable));
  // The one file there is the one whose path was handed back.
  EXPECT_EQ(scratch("D-*"), QStringList{QFileInfo(path).fileName()});
  EXPECT_EQ(nodeTable, "tbl_0000000002");
  EXPECT_TRUE(weblists::IsExpectedDescription(path, true, nodeTable));
  // Both entries of that address are marked; the second needs no transfer.
  EXPECT_EQ(downloaded("Good twice"), -1);
  // With the server's files out of reach a success can only come from the local copy. TearDown
  // puts the files back for the next test.
  serveNothing();
  QString again;
  EXPECT_TRUE(weblists::DownloadWebDescription(6, idOf("Good twice"), again, nodeTable));
  EXPECT_EQ(again, path);
  // A local copy gone from disk is fetched again (and here cannot be).
  QFile::remove(path);
  EXPECT_FALSE(weblists::DownloadWebDescription(6, idOf("Good"), again, nodeTable));
  EXPECT_FALSE(weblists::DownloadWebDescription(6, 987654, again, nodeTable));
  EXPECT_FALSE(weblists::DownloadWebDescription(16, idOf("Good"), again, nodeTable));
  // None of the failures above showed a box; the reporting is left to the caller.
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Downloads, ListTextIsReadAsWindows1252) {
  // In Windows-1252 the bytes 80, 93, 94 and 92 are the euro sign and curly quotes, while Latin-1
  // has control characters there, so the two readings give different texts. In a C++ literal a hex
  // escape runs on through further hex digits, so the character after each one here must not be
  // such a digit.
  writeBytes(web("cp1252.zmx"), net::Deflate(list("Ins", {}, {"Title='\x80 and \x93quoted\x94 \xe9t\xe9' URL='http://x/d.zkb'"},
                                                  {"FilterType='3' FilterValue='C\xf4te d\x92Ivoire'"})));
  startMatcher();
  QString xml;
  ASSERT_TRUE(weblists::DownloadWebList(true, server->url("/cp1252.zmx"), "tbl_0000000001", 1, xml));
  ASSERT_TRUE(weblists::LoadWebListEntries(true, "tbl_0000000001", xml));
  EXPECT_EQ(weblists::NavConnection(true).scalar("SELECT Title FROM tbl_0000000001 WHERE ParentNodeID = 1").toString(),
            QString::fromUtf8("\u20ac and \u201cquoted\u201d \u00e9t\u00e9"));
  // Filter values take another path than entries, through a section and table of their own, so
  // their characters are checked too.
  EXPECT_EQ(weblists::NavConnection(true).scalar("SELECT FilterValue FROM tbl_0000000001F").toString(),
            QString::fromUtf8("C\u00f4te d\u2019Ivoire"));
}

TEST_F(Downloads, ADownloadShowsItsProgressKeepsTheLoopTurningAndCanBeCancelled) {
  // Ten seconds of a steady trickle for a list and for a description.
  const QString slow = server->url("/trickle?rate=20000&bytes=200000");
  // The address holds an "&", which has to be written &amp; inside an XML attribute. Reading the
  // list turns it back, so the download asks for the plain address.
  const QByteArray entry = "Title='Slow' URL='" + slow.toUtf8().replace("&", "&amp;") + "' TableName='tbl_0000000002'";
  writeBytes(web("slowdesc.zmx"), net::Deflate(list("Ins", {}, {entry}, {"FilterType='0' FilterValue='S'"})));
  {
    db::Connection c(db("TQ_sys.zyn"));
    if (!c.tableExists("tbl_UserWebLists")) c.execute(weblists::GetUserWebListsTableDDL());
    c.execute("INSERT INTO tbl_UserWebLists VALUES (0, 'Slow list', ?, '')", {server->url("/slowdesc.zmx")});
  }
  startMatcher();
  const int before = navRows();
  int ticks = 0;
  // A timer fires only while an event loop runs, so its ticks show that the blocking call keeps
  // processing events.
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(10);
  // Queued ahead, since the call below does not return before its progress box has been dealt
  // with.
  dialogs.queueProgressCancel(20000);
  QString xml;
  EXPECT_FALSE(weblists::DownloadWebList(true, slow, "tbl_0000000099", 1, xml));
  EXPECT_GT(ticks, 0);  // the window's timers ran while the list came
  // The box of the transfer comes first and then the notice, so a cancelled download is not
  // reported as a failed one.
  ASSERT_EQ(dialogs.log().size(), 2);
  EXPECT_EQ(dialogs.log()[0].kind, ui::ScriptedDialogs::Shown::Progress);
  EXPECT_EQ(dialogs.log()[0].title, "Downloading From Web");
  EXPECT_EQ(dialogs.log()[0].text, "Downloading the description list from 127.0.0.1...");
  EXPECT_EQ(dialogs.log()[0].answer, ui::Answer::Cancel);
  EXPECT_EQ(dialogs.log()[1].kind, ui::ScriptedDialogs::Shown::Message);
  EXPECT_EQ(dialogs.log()[1].text, "The download was cancelled.");
  EXPECT_EQ(dialogs.log()[1].title, "Download Cancelled");
  EXPECT_EQ(dialogs.log()[1].icon, ui::Icon::Information);
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_EQ(navRows(), before);
  EXPECT_FALSE(weblists::NavConnection(true).tableExists("tbl_0000000099"));
  EXPECT_TRUE(scratch("X-*.xml").isEmpty());
  EXPECT_TRUE(QDir(store::paths().BackupFolder).entryList({"*.xob"}).isEmpty());

  // A description: no box of its own; the callers' web-failure box says it was cancelled.
  navTree(6)->setFocusedNode(navTree(6)->root(1)->child(0));
  // Selecting the list downloads and loads it without trouble; it is the description it names that
  // comes slowly.
  ASSERT_TRUE(weblists::SelectWebList(6));
  const QString table = store::PaneSlots(6).TableName;
  const qint64 id = weblists::NavConnection(true).scalar("SELECT NodeID FROM [" + table + "] WHERE Title = 'Slow'").toLongLong();
  dialogs.clear();
  // Set back to zero, or the ticks of the first download would satisfy the check for the second.
  ticks = 0;
  dialogs.queueProgressCancel(20000);
  QString path, nodeTable;
  EXPECT_FALSE(weblists::DownloadWebDescription(6, id, path, nodeTable));
  EXPECT_GT(ticks, 0);
  // Just the progress box this time, without the notice that followed it for the list.
  ASSERT_EQ(dialogs.log().size(), 1);
  EXPECT_EQ(dialogs.log()[0].text, "Downloading the description from 127.0.0.1...");
  EXPECT_EQ(dialogs.log()[0].answer, ui::Answer::Cancel);
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_TRUE(scratch("D-*").isEmpty());
  // The function takes no argument, so it works from the reason the last download left behind.
  weblists::ShowWebDownloadError();
  EXPECT_EQ(dialogs.messageTexts(), QStringList{"The download was cancelled."});
  // A later failure that is no cancel shows the web-failure message again.
  dialogs.clear();
  // An attempt with an entry number that does not exist also fails, and it has to clear the
  // remembered cancellation.
  EXPECT_FALSE(weblists::DownloadWebDescription(6, 987654, path, nodeTable));
  weblists::ShowWebDownloadError();
  EXPECT_EQ(dialogs.messageTexts(), QStringList{weblists::WebDownloadErrorText()});
}

TEST_F(Downloads, ADescriptionTheTimeLimitEndsSaysSo) {
  // A list whose one description comes just too slowly to be stalled, for ten seconds.
  const QString slow = server->url("/trickle?rate=1100&bytes=11000");
  // The title holds an escaped "&" too, and the message further down must show it as a plain one,
  // the way the list displays it.
  const QByteArray entry = "Title='Slow &amp; steady' URL='" + slow.toUtf8().replace("&", "&amp;") +
                           "' TableName='tbl_0000000002'";
  writeBytes(web("timedesc.zmx"), net::Deflate(list("Ins", {}, {entry}, {"FilterType='0' FilterValue='S'"})));
  {
    db::Connection c(db("TQ_sys.zyn"));
    if (!c.tableExists("tbl_UserWebLists")) c.execute(weblists::GetUserWebListsTableDDL());
    c.execute("INSERT INTO tbl_UserWebLists VALUES (0, 'Timed list', ?, '')", {server->url("/timedesc.zmx")});
  }
  startMatcher();
  navTree(6)->setFocusedNode(navTree(6)->root(1)->child(0));
  ASSERT_TRUE(weblists::SelectWebList(6));
  const QString table = store::PaneSlots(6).TableName;
  // The title is looked up in its decoded form, as it is stored.
  const qint64 id =
      weblists::NavConnection(true).scalar("SELECT NodeID FROM [" + table + "] WHERE Title = 'Slow & steady'").toLongLong();
  ASSERT_GT(id, 0);
  dialogs.clear();
  // Shortened after the list was selected, so that the limit applies to the description alone. The
  // whole transfer would take ten seconds at 1100 bytes a second.
  weblists::State().limits.totalSeconds = 2;
  // However slowly a loaded machine serves it, only the time limit may end this transfer.
  weblists::State().limits.lowSpeedBytesPerSecond = 1;
  QString path, nodeTable;
  EXPECT_FALSE(weblists::DownloadWebDescription(6, id, path, nodeTable));
  // The failure stays silent until the caller asks for the box, and the text then names the
  // description and the limit that ended it.
  EXPECT_TRUE(dialogs.messages().isEmpty());
  weblists::ShowWebDownloadError();
  EXPECT_EQ(dialogs.messageTexts(),
            QStringList{"The download of the description \"Slow & steady\" took too long: it was stopped after two seconds."});
  EXPECT_EQ(dialogs.messages().value(0).title, kFailedTitle);
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  // A later failure of another kind shows the web-failure message again.
  dialogs.clear();
  // A failure for another reason must not repeat the message about the time limit.
  EXPECT_FALSE(weblists::DownloadWebDescription(6, 987654, path, nodeTable));
  weblists::ShowWebDownloadError();
  EXPECT_EQ(dialogs.messageTexts(), QStringList{weblists::WebDownloadErrorText()});
  // The program's own limit, as the box says it.
  weblists::State().limits.totalSeconds = net::kTransferTimeLimitSeconds;
  // The function is given the name alone and takes the time from the limits in use, which it
  // writes in words: 2 became "two seconds" above, and the program's own limit reads as "five
  // minutes".
  EXPECT_EQ(weblists::DownloadTookTooLongText("the description list \"Mines\""),
            "The download of the description list \"Mines\" took too long: it was stopped after five minutes.");
}

TEST_F(Downloads, TheUnpackingRunsBehindTheProgressBoxWhileTheWindowTurns) {
  // A stream that unpacks to more than the ceiling: a while of work after a quick transfer.
  writeBytes(web("slowunpack.zmx"), bomb(qint64(300) << 20));
  startMatcher();
  bool inDownload = false, timerFiredInside = false;
  // Runs when a box is shown. The timer set here can fire only once events are processed, and it
  // then notes whether the download call was still running.
  dialogs.onShow = [&](const ui::ScriptedDialogs::Shown& shown) {
    if (shown.kind == ui::ScriptedDialogs::Shown::Progress && shown.text == "Unpacking the description list...")
      QTimer::singleShot(0, [&] { timerFiredInside = inDownload; });
  };
  QString xml;
  // Set around the call, so a timer that fires after the return records false.
  inDownload = true;
  EXPECT_FALSE(weblists::DownloadWebList(true, server->url("/slowunpack.zmx"), "tbl_0000000099", 1, xml));
  inDownload = false;
  // The callback refers to variables of this test, so it is taken away before they go out of
  // scope.
  dialogs.onShow = nullptr;
  // Lets a timer that is still waiting fire now, while the variables it writes to exist. It would
  // find inDownload false, and the check below would fail as it should.
  QCoreApplication::processEvents();
  EXPECT_TRUE(timerFiredInside);
  QStringList progress;
  for (const auto& shown : dialogs.log())
    if (shown.kind == ui::ScriptedDialogs::Shown::Progress) progress << shown.title + ": " + shown.text;
  // Two boxes in this order: the transfer ends before the unpacking starts, and each has its own
  // text.
  EXPECT_EQ(progress, (QStringList{"Downloading From Web: Downloading the description list from 127.0.0.1...",
                                   "Downloading From Web: Unpacking the description list..."}));
  EXPECT_EQ(dialogs.messageTexts(),
            QStringList{QString(kCouldNot) + "\r\n\r\nThe list \"System Lists:\" at " + server->url("/slowunpack.zmx") +
                        " unpacks to more than 64 MB, far more than any description list holds."});
  // The unpacking was given up at the ceiling, and no part of its output may remain in the folder.
  EXPECT_TRUE(scratch("X-*.xml").isEmpty());
  EXPECT_EQ(ui::currentStatus(), "Ready.");
}
