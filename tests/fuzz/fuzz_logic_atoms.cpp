// Texts through the engine's quoting and the description facts: a quoted text reads back as the
// atom the engine's interface made of it, a fact's text form matches the fact asserted through
// the interface, and no text ever runs a goal of its own.
#include "FuzzSupport.h"
#include "matcher/matching/DescriptionFacts.h"
#include "platform/logic/LogicServer.h"
#include "platform/ui/Dialogs.h"

using namespace tq;
using logic::FactArg;
using logic::LogicServer;

namespace {

bool tripped = false;

void run(const QString& goal, int expected, const char* what) {
  logic::TermRef t = 0;
  const int rc = LogicServer::instance().execStr(t, goal);
  fuzz::check(rc == expected, what, goal + " -> " + QString::number(rc) + " " + LogicServer::instance().exceptMsg());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ensureApplication();
  new ui::ScriptedDialogs;
  LogicServer& ls = LogicServer::instance();
  if (ls.init(fuzz::scratch().filePath("none.cfg")) != 0) fuzz::fail("the engine did not start", ls.exceptMsg());
  // A goal smuggled out of a quoted text would have to call something: this is what it would find.
  ls.addPred("tq_fuzz_tripwire", 0, [] {
    tripped = true;
    return 1;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LogicServer& ls = LogicServer::instance();
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  fuzz::check(ls.assertFact("tq_fuzz_expect", {FactArg::fromAtom(text)}) == 1, "an atom was refused", ls.exceptMsg());
  run("tq_fuzz_expect(" + logic::quoteAtom(text) + ")", 1, "a quoted text read back as another atom");
  run("retractall(tq_fuzz_expect(_))", 1, "retract failed");

  matching::DescriptionFact f;
  f.InstanceRole = size % 2 == 1;
  f.NodeID = static_cast<qint64>(size);
  f.ParentNodeID = 1;
  f.Type = "string";
  f.Attribute = text;
  f.Value = text.toLower();
  f.Frequency = "always";
  f.Modifier = text;
  fuzz::check(matching::AssertPrologFact(f), "a description fact was refused", ls.exceptMsg());
  run(f.text(), 1, "a fact's text differs from the fact asserted");
  run("retractall(" + f.predicate() + "(_,_,_,_,_,_,_))", 1, "retract failed");
  fuzz::check(!tripped, "a quoted text ran a goal", text);
  return 0;
}
