/*
 * Runs the process's one SWI-Prolog engine and turns its results, exceptions and terms into codes,
 * a kept message and Qt values. After init, terms are built inside a foreign frame, exec or
 * execStr runs them, and getArg and popList read the answer, which lives until that frame is
 * discarded by the next term built, the next execStr or releaseAnswer. While a goal runs, Prolog
 * calls back through one trampoline that finds the handler by name and arity. Match jobs take
 * another path: pool threads with engines of their own, or the taking thread when the pool has
 * none, run them and report in a MatchAnswer instead of the shared message.
 */
#include "platform/logic/LogicServer.h"

#include <SWI-Prolog.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/settings/IniFile.h"

namespace tq::logic {

namespace {

// The arguments of the foreign predicate call being handled.
struct CallbackArgs {
  // The first of arity consecutive term references: argument p is t0 + p - 1.
  term_t t0 = 0;
  int arity = 0;
  bool active = false;
};
// One per thread. dispatch sets it for the length of a handler and restores the earlier value;
// getParm reads it, and exec, execStr, assertFact and close refuse to work while it is active.
thread_local CallbackArgs g_callback;

// The answer of the match job this thread runs: its callbacks are kept there, not handled.
thread_local MatchAnswer* g_job = nullptr;
// An exception a job's callback met (memory, mostly): it cannot pass through the engine, so the
// callback fails and the job throws it again once its query is closed.
thread_local std::exception_ptr g_jobFailure;

// Texts read with BUF_STACK stay on the engine's string stack until released; without a mark
// around each read the stack fills up and the engine aborts the process.
class StringStackMark {
 public:
  StringStackMark() { PL_mark_string_buffers(&mark_); }
  ~StringStackMark() { PL_release_string_buffers_from_mark(mark_); }
  StringStackMark(const StringStackMark&) = delete;
  StringStackMark& operator=(const StringStackMark&) = delete;

 private:
  buf_mark_t mark_;
};

QHash<atom_t, bool>& operatorCache();

// Static, so the character pointers handed to PL_initialise still point at live strings after init
// returns.
std::vector<std::string>& engineArgv() {
  static std::vector<std::string> args;
  return args;
}

QString fromUtf8(const char* s, size_t len) { return QString::fromUtf8(s, static_cast<qsizetype>(len)); }

// The engine's settings: "name = value" lines, in any section or before the first one.
QVector<QPair<QString, QString>> readConfig(const QString& path) {
  QVector<QPair<QString, QString>> out;
  const settings::IniFile file(path);
  // Lines before the first section come first. A key found in several sections is returned once
  // for each, in file order.
  for (const QString& section : QStringList{QString()} + file.sections())
    for (const QString& key : file.keys(section)) out.append({key.toLower(), file.value(section, key)});
  return out;
}

// Accepts 1 to 20 letters, digits or dots: "512m" passes, while "2 GB" and anything with a dash
// are refused. A setting therefore cannot add words to the engine's command line.
bool plainSetting(const QString& v) {
  if (v.isEmpty() || v.size() > 20) return false;
  for (QChar c : v)
    if (!c.isLetterOrNumber() && c != '.') return false;
  return true;
}

}  // namespace

// Shared by the trampoline: looks a handler up by the predicate being called.
struct LogicServerAccess {
  // The single C function behind every predicate addPred registers; the context tells which of
  // them was called.
  static foreign_t dispatch(term_t t0, int arity, control_t ctx) {
    LogicServer& ls = LogicServer::instance();
    predicate_t pred = PL_foreign_context_predicate(ctx);
    // Comes before handlers_ and dispatchCache_ are touched: these lists have no lock, and jobs
    // run on several threads at once.
    if (g_job) return keepForJob(t0, arity, pred);
    const int index = handlerIndex(ls, pred);
    if (index < 0) return FALSE;
    const LogicServer::Handler& handler = ls.handlers_[index].handler;
    CallbackArgs saved = g_callback;
    g_callback = {t0, arity, true};
    int rc = 0;
    // A C++ exception must not unwind through the engine's C frames, so it becomes a plain failure
    // of the predicate.
    try {
      // A predicate registered with an empty handler simply succeeds.
      rc = handler ? handler() : 1;
    } catch (...) {
      rc = 0;
    }
    g_callback = saved;
    // Only exactly 1 succeeds; a handler that returns an error code such as 2 makes the predicate
    // fail.
    return rc == 1 ? TRUE : FALSE;
  }

  // A callback of a match job, kept as data for the thread that takes the answer.
  static foreign_t keepForJob(term_t t0, int arity, predicate_t pred) {
    try {
      return keepCallback(t0, arity, pred);
    } catch (...) {
      g_jobFailure = std::current_exception();
      return FALSE;
    }
  }

  static foreign_t keepCallback(term_t t0, int arity, predicate_t pred) {
    atom_t name = 0;
    size_t ar = 0;
    module_t m = nullptr;
    if (!PL_predicate_info(pred, &name, &ar, &m)) return FALSE;
    size_t len = 0;
    const char* s = PL_atom_nchars(name, &len);
    MatchAnswer::Callback c;
    c.predicate = s ? QString::fromLatin1(s, static_cast<qsizetype>(len)) : QString();
    if (arity >= 1) {
      StringStackMark strings;
      char* text = nullptr;
      size_t n = 0;
      // Takes the first argument alone, as text of any term. When it cannot be read the callback
      // is still kept, with empty text.
      if (PL_get_nchars(t0, &n, &text, CVT_ALL | CVT_WRITE | REP_UTF8 | BUF_STACK)) c.text = fromUtf8(text, n);
    }
    g_job->callbacks.append(std::move(c));
    return TRUE;
  }

  // The handler of a predicate, found by name once and then remembered.
  static int handlerIndex(LogicServer& ls, predicate_t pred) {
    const quintptr key = reinterpret_cast<quintptr>(pred);
    // A short scan over known predicate handles saves the name look-up on repeated calls. init and
    // close empty the list, as the handles belong to one engine.
    for (const auto& [p, i] : ls.dispatchCache_)
      if (p == key) return i;
    atom_t name = 0;
    size_t ar = 0;
    module_t m = nullptr;
    if (!PL_predicate_info(pred, &name, &ar, &m)) return -1;
    size_t len = 0;
    const char* s = PL_atom_nchars(name, &len);
    const QString qname = s ? QString::fromLatin1(s, static_cast<qsizetype>(len)) : QString();
    for (int i = 0; i < ls.handlers_.size(); ++i) {
      if (ls.handlers_[i].name == qname && ls.handlers_[i].arity == static_cast<int>(ar)) {
        // An index is remembered instead of a pointer, because appending to handlers_ may move its
        // elements. Indexes hold since addPred replaces in place and otherwise appends.
        ls.dispatchCache_.append({key, i});
        return i;
      }
    }
    return -1;
  }
};

LogicServer::LogicServer() = default;
LogicServer::~LogicServer() = default;

LogicServer& LogicServer::instance() {
  static LogicServer server;
  return server;
}

// Keeps the message and passes the code through, so callers can write "return fail(...)". The
// message is shared and unlocked; code that runs on pool threads reports in its answer instead.
int LogicServer::fail(int code, const QString& message) {
  exceptMsg_ = message;
  return code;
}

int LogicServer::init(const QString& configPath) {
  if (running_) return fail(AlreadyRunning, "The logic engine is already running.");
  exceptMsg_.clear();
  auto& args = engineArgv();
  args.clear();
  const QString program = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString("tessor");
  args.push_back(program.isEmpty() ? std::string("tessor") : program.toStdString());
  // Signal handling stays with the host program and not with Prolog.
  args.push_back("--no-signals");
  args.push_back("--no-tty");
  args.push_back("-q");
  args.push_back("--no-packs");
  for (const auto& [key, value] : readConfig(configPath)) {
    // A setting that is not plain is skipped without an error, and the engine keeps its default.
    // "stack_limit = 512m" becomes "--stack-limit=512m".
    if (!plainSetting(value)) continue;
    if (key == "stack_limit") args.push_back("--stack-limit=" + value.toStdString());
    else if (key == "table_space") args.push_back("--table-space=" + value.toStdString());
  }
  // The pointers are taken once args is complete: a later push_back could move the strings, and
  // short ones carry their characters inside themselves.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The count leaves out the closing null pointer.
  if (!PL_initialise(static_cast<int>(argv.size() - 1), argv.data()))
    return fail(InitFailed, "The logic engine could not be started.");
  running_ = true;
  answerFrameOpen_ = false;
  buildingFrame_ = false;
  operatorCache().clear();  // atoms, functors and predicates of an earlier engine mean nothing now
  handlers_.clear();
  dispatchCache_.clear();
  functors_.clear();
  return 0;
}

int LogicServer::addPred(const QString& name, int arity, Handler handler) {
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  if (name.isEmpty() || arity < 0 || arity > 32) return fail(BadPredicate, "Invalid predicate " + name + ".");
  for (QChar c : name)
    if (!(c.isLetterOrNumber() || c == '_') || c.unicode() > 127)
      return fail(BadPredicate, "Invalid predicate name " + name + ".");
  // Nothing is lost in Latin-1, since the loop above let only ASCII letters, digits and '_'
  // through.
  const QByteArray n = name.toLatin1();
  if (!PL_register_foreign_in_module("user", n.constData(), arity,
                                      reinterpret_cast<pl_function_t>(&LogicServerAccess::dispatch),
                                      PL_FA_VARARGS))
    return fail(BadPredicate, "Could not register " + name + ".");
  // Adding a known name and arity again swaps the handler but keeps its index, so entries in
  // dispatchCache_ stay right.
  for (auto& r : handlers_) {
    if (r.name == name && r.arity == arity) {
      r.handler = std::move(handler);
      return 0;
    }
  }
  handlers_.append({name, arity, std::move(handler)});
  return 0;
}

int LogicServer::load(const QString& programPath) {
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  if (!QFile::exists(programPath)) return fail(LoadFailed, "Cannot open the rule program " + programPath + ".");
  TermRef t = makeCompound("load_files", {makeAtom(programPath), makeList({makeCompound("silent", {makeAtom("true")})})});
  // Count errors reported while the program is read: a program with syntax errors is refused.
  TermRef before = makeVariable();
  TermRef after = makeVariable();
  // The goal reads statistics(errors, Before), load_files(...), statistics(errors, After).
  // load_files can succeed although clauses had syntax errors, so the two counts decide: 3 before
  // and 5 after refuses the program with 2 errors.
  TermRef goal = makeCompound(",", {makeCompound("statistics", {makeAtom("errors"), before}),
                                    makeCompound(",", {t, makeCompound("statistics", {makeAtom("errors"), after})})});
  const int rc = runQuery(goal);
  if (rc == 1) {
    int64_t b = 0, a = 0;
    // The counts are read before releaseAnswer, which discards the frame that holds both
    // variables.
    if (PL_get_int64(static_cast<term_t>(before), &b) && PL_get_int64(static_cast<term_t>(after), &a) && a > b) {
      releaseAnswer();
      return fail(LoadFailed, QString("The rule program %1 has %2 error(s).").arg(programPath).arg(a - b));
    }
    releaseAnswer();
    return 0;
  }
  releaseAnswer();
  if (rc == 0) return fail(LoadFailed, "The rule program " + programPath + " could not be loaded.");
  return fail(LoadFailed, exceptMsg_);
}

int LogicServer::close() {
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  // PL_cleanup would pull the engine from under the Prolog call that is waiting for this handler.
  if (g_callback.active) return fail(CloseFailed, "The logic engine cannot close inside a callback.");
  // The pool's threads leave the engine before it goes.
  stopPool();
  releaseAnswer();
  // When the engine refuses, running_ and the handlers stay as they are, but the pool and the last
  // answer are already gone.
  if (!PL_cleanup(0)) return fail(CloseFailed, "The logic engine refused to close.");
  running_ = false;
  handlers_.clear();
  dispatchCache_.clear();
  functors_.clear();
  return 0;
}

// Discarding the frame undoes its bindings and ends the term references made in it, so TermRefs a
// caller still holds from that goal must not be used again.
void LogicServer::releaseAnswer() {
  if (answerFrameOpen_) {
    PL_discard_foreign_frame(static_cast<fid_t>(answerFrame_));
    answerFrameOpen_ = false;
  }
  buildingFrame_ = false;
}

// Gets the text in two steps: translate_message turns the exception into message lines, and
// print_message_lines prints them into a string. Both calls catch exceptions of their own, so a
// failing translation only leaves the text empty. The caller must keep ex alive until this
// returns.
QString LogicServer::describeException(quintptr ex) {
  StringStackMark strings;
  QString text;
  fid_t f = PL_open_foreign_frame();
  term_t lines = PL_new_term_ref();
  term_t str = PL_new_term_ref();
  term_t a = PL_new_term_refs(3);
  // The third argument closes the difference list: translate_message(Ex, Lines, []).
  if (PL_put_term(a, static_cast<term_t>(ex)) && PL_put_variable(a + 1) && PL_put_nil(a + 2) &&
      PL_call_predicate(nullptr, PL_Q_NODEBUG | PL_Q_CATCH_EXCEPTION, PL_predicate("translate_message", 3, "$messages"), a)) {
    term_t b = PL_new_term_refs(2);
    term_t sink = PL_new_term_ref();
    term_t inner = PL_new_term_ref();
    // with_output_to(string(S), print_message_lines(current_output, '', Lines))
    const bool built = PL_put_term(lines, a + 1) && PL_unify_term(sink, PL_FUNCTOR_CHARS, "string", 1, PL_TERM, str) &&
                       PL_put_term(b, sink) &&
                       PL_unify_term(inner, PL_FUNCTOR_CHARS, "print_message_lines", 3, PL_CHARS, "current_output",
                                     PL_CHARS, "", PL_TERM, lines) &&
                       PL_put_term(b + 1, inner);
    if (built &&
        PL_call_predicate(nullptr, PL_Q_NODEBUG | PL_Q_CATCH_EXCEPTION, PL_predicate("with_output_to", 2, "system"), b)) {
      char* s = nullptr;
      size_t len = 0;
      if (PL_get_nchars(str, &len, &s, CVT_STRING | CVT_ATOM | REP_UTF8 | BUF_STACK)) text = fromUtf8(s, len).trimmed();
    }
  }
  // Without a translated message the exception term itself is written out.
  if (text.isEmpty()) {
    char* s = nullptr;
    size_t len = 0;
    if (PL_get_nchars(static_cast<term_t>(ex), &len, &s, CVT_WRITE | REP_UTF8 | BUF_STACK)) text = fromUtf8(s, len);
  }
  PL_discard_foreign_frame(f);
  return text;
}

// Asks for the first solution only. Returns 1 when the goal succeeded, 0 when it failed and
// GoalException when it threw or could not start.
int LogicServer::runQuery(TermRef goal) {
  static predicate_t call1 = nullptr;
  call1 = PL_predicate("call", 1, "user");
  qid_t q = PL_open_query(nullptr, PL_Q_CATCH_EXCEPTION | PL_Q_NODEBUG, call1, static_cast<term_t>(goal));
  if (!q) return fail(GoalException, "The goal could not be started.");
  const int ok = PL_next_solution(q);
  if (!ok) {
    term_t ex = PL_exception(q);
    if (ex) {
      // The exception term belongs to the open query, so its message is made before the query is
      // cut.
      const QString msg = describeException(ex);
      PL_cut_query(q);
      return fail(GoalException, msg);
    }
    PL_cut_query(q);
    return 0;
  }
  // Cutting drops the choice points but keeps the bindings; PL_close_query would undo them and the
  // goal's variables would come back empty.
  PL_cut_query(q);
  return 1;
}

int LogicServer::execStr(TermRef& term, const QString& goal) {
  term = 0;
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  if (g_callback.active) return fail(GoalException, "Goals cannot run inside a callback.");
  // Also clears buildingFrame_, so the first term built after this goal starts a new frame and
  // drops the answer.
  releaseAnswer();
  answerFrame_ = PL_open_foreign_frame();
  answerFrameOpen_ = true;
  term_t t = PL_new_term_ref();
  const QByteArray utf8 = goal.toUtf8();
  // On a syntax error t receives the error term in place of the goal, which is why
  // describeException is given t.
  if (!PL_put_term_from_chars(t, REP_UTF8, static_cast<size_t>(utf8.size()), utf8.constData())) {
    exceptMsg_ = describeException(t);
    if (exceptMsg_.isEmpty()) exceptMsg_ = "Syntax error in " + goal;
    return SyntaxError;
  }
  const int rc = runQuery(t);
  if (rc == 1) term = t;
  return rc;
}

int LogicServer::exec(TermRef& term, TermRef goal) {
  term = 0;
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  if (g_callback.active) return fail(GoalException, "Goals cannot run inside a callback.");
  if (goal == 0) return fail(BadArgument, "No goal.");
  // The goal was normally built in the frame that is open now, so that frame is kept; discarding
  // it here would destroy the goal.
  if (!answerFrameOpen_) {
    answerFrame_ = PL_open_foreign_frame();
    answerFrameOpen_ = true;
  }
  const int rc = runQuery(goal);
  // The goal's frame now holds the answer: the next term built starts a new one.
  buildingFrame_ = false;
  if (rc == 1) term = goal;
  return rc;
}

int LogicServer::readValue(quintptr t, int type, QVariant& value) {
  const term_t a = static_cast<term_t>(t);
  switch (type) {
    case AtomType:
    case StringType: {
      StringStackMark strings;
      char* s = nullptr;
      size_t len = 0;
      // These flags give text for numbers, strings and compounds too, with compounds in written
      // form.
      if (!PL_get_nchars(a, &len, &s, CVT_ALL | CVT_WRITE | REP_UTF8 | BUF_STACK))
        return fail(TypeMismatch, "The argument cannot be read as text.");
      value = fromUtf8(s, len);
      return 0;
    }
    case LongType:
    case AddrType:
    case ShortType: {
      int64_t v = 0;
      if (!PL_get_int64(a, &v)) {
        double d = 0;
        // A whole float counts as an integer: 3.0 gives 3, while 3.5 is a mismatch. The limit
        // 9.0e18 lies below 2^63, about 9.22e18, so the cast cannot overflow.
        if (!PL_get_float(a, &d) || std::floor(d) != d || std::fabs(d) > 9.0e18)
          return fail(TypeMismatch, "The argument is not an integer.");
        v = static_cast<int64_t>(d);
      }
      if (type == ShortType) {
        if (v < -32768 || v > 32767) return fail(TypeMismatch, "The argument does not fit a 16-bit integer.");
        value = static_cast<int>(v);
      } else if (type == LongType) {
        if (v < INT32_MIN || v > INT32_MAX) return fail(TypeMismatch, "The argument does not fit a 32-bit integer.");
        value = static_cast<int>(v);
      } else {
        value = static_cast<qlonglong>(v);
      }
      return 0;
    }
    case FloatType:
    case DoubleType: {
      double d = 0;
      if (!PL_get_float(a, &d)) return fail(TypeMismatch, "The argument is not a number.");
      if (type == FloatType) value = static_cast<float>(d);
      else value = d;
      return 0;
    }
    case TermType: {
      // Hands out a new reference to the same term, so overwriting the old reference later does
      // not change the result. It lives no longer than the surrounding frame.
      term_t c = PL_copy_term_ref(a);
      value = static_cast<qulonglong>(c);
      return 0;
    }
    default:
      value = QVariant();
      return 0;
  }
}

int LogicServer::getArg(TermRef term, int position, int type, QVariant& value) {
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  if (term == 0) return fail(BadArgument, "No term.");
  size_t arity = 0;
  atom_t name = 0;
  // Positions count from 1. An atom has no arguments, so any position is refused for it.
  if (!PL_get_name_arity(static_cast<term_t>(term), &name, &arity) || position < 1 ||
      static_cast<size_t>(position) > arity)
    return fail(BadArgument, QString("The term has no argument %1.").arg(position));
  term_t a = PL_new_term_ref();
  if (!PL_get_arg(static_cast<size_t>(position), static_cast<term_t>(term), a))
    return fail(BadArgument, QString("The term has no argument %1.").arg(position));
  return readValue(a, type, value);
}

// Takes the first element off a list. For [a, b] three calls give a, then b, then ListEnd, with
// list standing at [b] and then [] in between.
int LogicServer::popList(TermRef& list, int type, QVariant& value) {
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  if (list == 0) return fail(BadArgument, "No list.");
  const term_t l = static_cast<term_t>(list);
  if (PL_get_nil(l)) return ListEnd;
  term_t head = PL_new_term_ref();
  term_t tail = PL_new_term_ref();
  if (!PL_get_list(l, head, tail)) return fail(NotAList, "The term is not a list.");
  const int rc = readValue(head, type, value);
  if (rc != 0) return rc;
  // The caller's list moves on only after the value was read, so after a TypeMismatch the same
  // element can be read again as another type.
  list = tail;
  return 0;
}

namespace {

// Whether an atom names an operator: such terms are left to the engine's own writer.
QHash<atom_t, bool>& operatorCache() {
  // Each engine thread keeps its own.
  thread_local QHash<atom_t, bool> known;
  return known;
}

// Asks current_op(_, _, Name) once and remembers the answer for this thread. Operators should
// therefore be declared before their names are first written.
bool isOperator(atom_t name) {
  QHash<atom_t, bool>& known = operatorCache();
  const auto it = known.constFind(name);
  if (it != known.constEnd()) return *it;
  fid_t f = PL_open_foreign_frame();
  term_t a = PL_new_term_refs(3);
  bool op = false;
  if (PL_put_atom(a + 2, name))
    op = PL_call_predicate(nullptr, PL_Q_NODEBUG | PL_Q_CATCH_EXCEPTION, PL_predicate("current_op", 3, "system"), a);
  PL_discard_foreign_frame(f);
  known.insert(name, op);
  return op;
}

// Says whether a functor name needs no special treatment: a lower-case ASCII letter, then letters,
// digits or '_'. "foo_1" passes; "Foo", "+" and an empty name do not.
bool plainName(const char* s, size_t len) {
  if (len == 0 || !(s[0] >= 'a' && s[0] <= 'z')) return false;
  for (size_t i = 0; i < len; ++i) {
    const char c = s[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

// Writes atoms, numbers, strings, plain compounds and proper lists as the engine's writer does
// (unquoted, ", " between arguments), as UTF-8; false for anything else.
bool isAscii(const char* s, size_t len) {
  for (size_t i = 0; i < len; ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

bool writePlain(term_t t, QByteArray& out, int depth) {
  // Bounds the recursion; a term nested deeper goes to the engine's writer as a whole.
  if (depth > 64) return false;
  char* s = nullptr;
  size_t len = 0;
  switch (PL_term_type(t)) {
    case PL_ATOM: {
      // Most atoms are plain ASCII: their text is taken as it is kept.
      atom_t a = 0;
      const char* text = PL_get_atom(t, &a) ? PL_atom_nchars(a, &len) : nullptr;
      // The kept text is in Latin-1, which equals UTF-8 only below 0x80; other atoms are converted
      // by the engine below.
      if (text && isAscii(text, len)) {
        out.append(text, static_cast<qsizetype>(len));
        return true;
      }
      if (!PL_get_nchars(t, &len, &s, CVT_ATOM | REP_UTF8 | BUF_STACK)) return false;
      out.append(s, static_cast<qsizetype>(len));
      return true;
    }
    case PL_STRING:
      if (!PL_get_nchars(t, &len, &s, CVT_STRING | REP_UTF8 | BUF_STACK)) return false;
      out.append(s, static_cast<qsizetype>(len));
      return true;
    case PL_NIL:
      out.append("[]");
      return true;
    case PL_INTEGER: {
      int64_t v = 0;
      if (PL_get_int64(t, &v)) {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters. Larger integers
        // fail PL_get_int64 and are written by the engine.
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, static_cast<qsizetype>(r.ptr - buf));
        return true;
      }
      if (!PL_get_nchars(t, &len, &s, CVT_NUMBER | CVT_WRITE | REP_UTF8 | BUF_STACK)) return false;
      out.append(s, static_cast<qsizetype>(len));
      return true;
    }
    case PL_FLOAT:
      if (!PL_get_nchars(t, &len, &s, CVT_NUMBER | CVT_WRITE | REP_UTF8 | BUF_STACK)) return false;
      out.append(s, static_cast<qsizetype>(len));
      return true;
    case PL_LIST_PAIR: {
      out.append('[');
      term_t head = PL_new_term_ref();
      term_t list = PL_copy_term_ref(t);
      bool first = true;
      // Steps down a copy of the reference, so t still points at the whole list afterwards.
      while (PL_get_list(list, head, list)) {
        if (!first) out.append(", ");
        first = false;
        if (!writePlain(head, out, depth + 1)) return false;
      }
      // A list with another tail, such as [a|b], is given up here although part of it is already
      // in out; the caller throws that part away.
      if (!PL_get_nil(list)) return false;
      out.append(']');
      return true;
    }
    case PL_TERM: {
      atom_t name = 0;
      size_t arity = 0;
      if (!PL_get_name_arity(t, &name, &arity)) return false;
      const char* n = PL_atom_nchars(name, &len);
      // An operator may be written between its arguments, as in 7 mod 2, so such terms are not
      // written as name(...) here.
      if (!n || !plainName(n, len) || isOperator(name)) return false;
      out.append(n, static_cast<qsizetype>(len));
      out.append('(');
      term_t a = PL_new_term_ref();
      for (size_t i = 1; i <= arity; ++i) {
        if (i > 1) out.append(", ");
        if (!PL_get_arg(i, t, a) || !writePlain(a, out, depth + 1)) return false;
      }
      out.append(')');
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

namespace {

// The written form of a term as UTF-8: plain terms directly, anything else through the
// engine's own writer. 0 or TypeMismatch.
int writeTermUtf8(term_t term, QByteArray& out) {
  StringStackMark strings;
  out.clear();
  fid_t f = PL_open_foreign_frame();
  if (writePlain(term, out, 0)) {
    PL_close_foreign_frame(f);
    return 0;
  }
  // The attempt above may have left half a term behind.
  out.clear();
  term_t a = PL_new_term_refs(3);
  term_t sink = PL_new_term_ref();
  term_t s = PL_new_term_ref();
  term_t opts = PL_new_term_ref();
  term_t fmtArgs = PL_new_term_ref();
  // Builds format(string(S), "~W", [Term, [spacing(next_argument), quoted(false), max_depth(0)]]),
  // where depth 0 means no limit. The spacing option gives the same ", " that writePlain puts
  // between arguments.
  int ok = PL_unify_term(sink, PL_FUNCTOR_CHARS, "string", 1, PL_TERM, s) &&
           PL_unify_term(opts, PL_LIST, 3, PL_FUNCTOR_CHARS, "spacing", 1, PL_CHARS, "next_argument",
                         PL_FUNCTOR_CHARS, "quoted", 1, PL_CHARS, "false", PL_FUNCTOR_CHARS, "max_depth", 1,
                         PL_INT, 0) &&
           PL_unify_term(fmtArgs, PL_LIST, 2, PL_TERM, term, PL_TERM, opts) &&
           PL_put_term(a, sink) && PL_put_string_chars(a + 1, "~W") && PL_put_term(a + 2, fmtArgs);
  int rc = TypeMismatch;
  if (ok && PL_call_predicate(nullptr, PL_Q_NODEBUG | PL_Q_CATCH_EXCEPTION, PL_predicate("format", 3, "system"), a)) {
    char* c = nullptr;
    size_t len = 0;
    if (PL_get_nchars(s, &len, &c, CVT_STRING | CVT_ATOM | REP_UTF8 | BUF_STACK)) {
      // Copies the text while its buffer still exists; the string mark releases the buffer on
      // return.
      out = QByteArray(c, static_cast<qsizetype>(len));
      rc = 0;
    }
  }
  PL_discard_foreign_frame(f);
  return rc;
}

// Writes every element of a list as writeTermUtf8 does and hands it to line(): 0 when the list
// was written to its end, TypeMismatch at an element that cannot be written, NotAList when the
// list does not end in []. Safe on any engine thread: no message is kept.
int walkListUtf8(term_t list, const std::function<void(const QByteArray&)>& line) {
  fid_t f = PL_open_foreign_frame();
  term_t rest = PL_copy_term_ref(list);
  term_t head = PL_new_term_ref();
  // Opened after rest and head were made, so rewinding it frees what an element needed but leaves
  // those two in place.
  fid_t each = PL_open_foreign_frame();
  QByteArray text;
  int rc = 0;
  // line() is the caller's code and may throw. The frames are then ended in reverse order before
  // the exception goes on, as engine frames must nest.
  try {
    while (PL_get_list(rest, head, rest)) {
      rc = writeTermUtf8(head, text);
      // The term references made for an element are given back before the next one.
      PL_rewind_foreign_frame(each);
      if (rc != 0) break;
      line(text);
    }
  } catch (...) {
    PL_close_foreign_frame(each);
    PL_discard_foreign_frame(f);
    throw;
  }
  PL_close_foreign_frame(each);
  // The end is judged after the elements before it were handed over: [a, b|c] gives "a" and "b"
  // and then NotAList.
  if (rc == 0 && !PL_get_nil(rest)) rc = NotAList;
  PL_discard_foreign_frame(f);
  return rc;
}

QString listFaultMessage(int rc) {
  return rc == NotAList ? QStringLiteral("The term is not a list.") : QStringLiteral("The term cannot be written.");
}

}  // namespace

int LogicServer::writeUtf8(quintptr term, QByteArray& out) {
  const int rc = writeTermUtf8(static_cast<term_t>(term), out);
  return rc == 0 ? 0 : fail(rc, "The term cannot be written.");
}

int LogicServer::termToStr(TermRef term, QString& text, int length) {
  text.clear();
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  if (term == 0) return fail(BadArgument, "No term.");
  QByteArray utf8;
  const int rc = writeUtf8(term, utf8);
  if (rc != 0) return rc;
  // length counts as a C buffer's size with its closing zero: 10 keeps at most 9 UTF-16 units, and
  // 1 or less gives an empty text. A text cut short still returns 0.
  text = length > 0 ? QString::fromUtf8(utf8).left(length - 1) : QString();
  return 0;
}

int LogicServer::forEachListText(TermRef list, const std::function<void(const QByteArray&)>& line) {
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  if (list == 0) return fail(BadArgument, "No list.");
  const int rc = walkListUtf8(static_cast<term_t>(list), line);
  return rc == 0 ? 0 : fail(rc, listFaultMessage(rc));
}

int LogicServer::getParm(int position, int type, QVariant& value) {
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  if (!g_callback.active) return fail(NotInCallback, "No foreign predicate call is being handled.");
  if (position < 1 || position > g_callback.arity) return fail(BadArgument, QString("No argument %1.").arg(position));
  return readValue(g_callback.t0 + static_cast<term_t>(position - 1), type, value);
}

// Term building: terms live in the frame of the goal they are built for; the first term
// built after a goal ran releases that goal's answer.
void LogicServer::startBuilding() {
  // Set while terms for one goal are being built, so the parts of that goal share a frame. Because
  // the first new term discards the old answer, values of an answer must be read out before the
  // next goal is built.
  if (!buildingFrame_) {
    releaseAnswer();
    answerFrame_ = PL_open_foreign_frame();
    answerFrameOpen_ = true;
    buildingFrame_ = true;
  }
}

TermRef LogicServer::makeAtom(const QString& text) {
  if (!running_) return 0;
  startBuilding();
  term_t t = PL_new_term_ref();
  const QByteArray u = text.toUtf8();
  if (!PL_put_chars(t, PL_ATOM | REP_UTF8, static_cast<size_t>(u.size()), u.constData())) return 0;
  return t;
}

TermRef LogicServer::makeString(const QString& text) {
  if (!running_) return 0;
  startBuilding();
  term_t t = PL_new_term_ref();
  const QByteArray u = text.toUtf8();
  if (!PL_put_chars(t, PL_STRING | REP_UTF8, static_cast<size_t>(u.size()), u.constData())) return 0;
  return t;
}

TermRef LogicServer::makeInt(qint64 value) {
  if (!running_) return 0;
  startBuilding();
  term_t t = PL_new_term_ref();
  if (!PL_put_int64(t, value)) return 0;
  return t;
}

TermRef LogicServer::makeFloat(double value) {
  if (!running_) return 0;
  startBuilding();
  term_t t = PL_new_term_ref();
  if (!PL_put_float(t, value)) return 0;
  return t;
}

// A fresh term reference is an unbound variable. Once a goal has run, the same TermRef reads the
// value the goal gave it.
TermRef LogicServer::makeVariable() {
  if (!running_) return 0;
  startBuilding();
  return PL_new_term_ref();
}

TermRef LogicServer::makeCompound(const QString& functor, const QVector<TermRef>& args) {
  if (!running_) return 0;
  // A part that could not be made is 0 and makes the whole 0, so a nested build needs one check at
  // its end; exec answers BadArgument for it.
  for (TermRef a : args)
    if (a == 0) return 0;
  startBuilding();
  term_t t = PL_new_term_ref();
  const QByteArray u = functor.toUtf8();
  // Without arguments the result is the plain atom, not a compound with empty brackets.
  if (args.isEmpty()) {
    if (!PL_put_chars(t, PL_ATOM | REP_UTF8, static_cast<size_t>(u.size()), u.constData())) return 0;
    return t;
  }
  atom_t name = PL_new_atom_mbchars(REP_UTF8, static_cast<size_t>(u.size()), u.constData());
  functor_t f = PL_new_functor(name, static_cast<size_t>(args.size()));
  // The functor keeps its name alive by itself, so the extra reference taken on the atom is given
  // back.
  PL_unregister_atom(name);
  // PL_cons_functor_v wants its arguments in consecutive references, while args may be scattered;
  // hence the copies.
  term_t av = PL_new_term_refs(static_cast<size_t>(args.size()));
  for (int i = 0; i < args.size(); ++i)
    if (!PL_put_term(av + static_cast<term_t>(i), static_cast<term_t>(args[i]))) return 0;
  if (!PL_cons_functor_v(t, f, av)) return 0;
  return t;
}

TermRef LogicServer::makeList(const QVector<TermRef>& items) {
  if (!running_) return 0;
  for (TermRef a : items)
    if (a == 0) return 0;
  startBuilding();
  term_t l = PL_new_term_ref();
  PL_put_nil(l);
  // Built from the back, as a list cell is made in front of its tail: for a and b it goes [], [b],
  // [a, b].
  for (int i = items.size() - 1; i >= 0; --i)
    if (!PL_cons_list(l, static_cast<term_t>(items[i]), l)) return 0;
  return l;
}

int LogicServer::assertTerm(TermRef clause) {
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  if (clause == 0) return fail(BadArgument, "No clause.");
  TermRef goal = makeCompound("assertz", {clause});
  TermRef answer = 0;
  // Returns exec's codes, so success is 1 and not 0.
  return exec(answer, goal);
}

namespace {

// An atom of any text; short ASCII texts, the usual words of facts, are handed over without
// being converted into new text.
bool putAtomText(term_t t, const QString& text) {
  constexpr qsizetype Short = 256;
  const qsizetype n = text.size();
  if (n <= Short) {
    char buf[Short];
    const QChar* d = text.constData();
    qsizetype i = 0;
    for (; i < n && d[i].unicode() < 0x80; ++i) buf[i] = static_cast<char>(d[i].unicode());
    // Reached with i == n when each character was ASCII, an empty text included. Otherwise the
    // loop stopped at the first other character and the whole text is converted below.
    if (i == n) return PL_put_chars(t, PL_ATOM | REP_ISO_LATIN_1, static_cast<size_t>(n), buf);
  }
  const QByteArray u = text.toUtf8();
  return PL_put_chars(t, PL_ATOM | REP_UTF8, static_cast<size_t>(u.size()), u.constData());
}

}  // namespace

int LogicServer::assertFact(const QString& functor, const QVector<FactArg>& args) {
  return assertFact(functor, args.constData(), args.size());
}

// Asserts one fact without parsing text or running a goal, and returns 1 on success like exec. It
// works in a frame of its own, so an open answer or a half-built goal stays untouched.
int LogicServer::assertFact(const QString& functor, const FactArg* args, qsizetype count) {
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  if (g_callback.active) return fail(GoalException, "Facts cannot be asserted inside a callback.");
  if (functor.isEmpty() || count < 0) return fail(BadArgument, "No functor.");
  // The functor handle is remembered per name and arity, which saves a look-up when many facts of
  // one kind are added. init and close clear the map.
  const auto key = qMakePair(functor, static_cast<int>(count));
  auto it = functors_.constFind(key);
  if (it == functors_.constEnd()) {
    const QByteArray u = functor.toUtf8();
    atom_t name = PL_new_atom_mbchars(REP_UTF8, static_cast<size_t>(u.size()), u.constData());
    const functor_t f = PL_new_functor(name, static_cast<size_t>(count));
    PL_unregister_atom(name);
    it = functors_.insert(key, static_cast<quintptr>(f));
  }
  fid_t frame = PL_open_foreign_frame();
  term_t fact = PL_new_term_ref();
  bool built = true;
  // A fact without arguments is a bare atom, so the functor is not used for it.
  if (count == 0) {
    const QByteArray u = functor.toUtf8();
    built = PL_put_chars(fact, PL_ATOM | REP_UTF8, static_cast<size_t>(u.size()), u.constData());
  } else {
    term_t av = PL_new_term_refs(static_cast<size_t>(count));
    for (qsizetype i = 0; built && i < count; ++i) {
      const FactArg& a = args[i];
      const term_t t = av + static_cast<term_t>(i);
      switch (a.kind) {
        case FactArg::Int:
          built = PL_put_int64(t, a.integer);
          break;
        case FactArg::Float:
          built = PL_put_float(t, a.real);
          break;
        case FactArg::Atom:
          built = putAtomText(t, a.text);
          break;
      }
    }
    built = built && PL_cons_functor_v(fact, static_cast<functor_t>(*it), av);
  }
  int rc = 1;
  if (!built) {
    rc = fail(BadArgument, "The fact could not be built.");
  } else if (!PL_assert(fact, nullptr, PL_ASSERTZ)) {
    // The error is kept as a record, so the engine can write its message once it is cleared.
    term_t ex = PL_exception(0);
    record_t r = ex ? PL_record(ex) : 0;
    PL_clear_exception();
    if (r) {
      term_t copy = PL_new_term_ref();
      PL_recorded(r, copy);
      PL_erase(r);
      rc = fail(GoalException, describeException(copy));
    } else {
      // A refusal without an exception is reported as 0, like a goal that failed.
      rc = 0;
    }
  }
  // PL_assert stored its own copy of the clause, so the terms can go on success as well.
  PL_discard_foreign_frame(frame);
  return rc;
}

// Gives text that Prolog reads back as the same atom when it stands in source or in a goal for
// execStr: it's becomes 'it\'s'.
QString quoteAtom(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  out += '\'';
  for (QChar c : text) {
    switch (c.unicode()) {
      case '\\': out += "\\\\"; break;
      case '\'': out += "\\'"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) out += QString("\\x%1\\").arg(c.unicode(), 0, 16);
        else out += c;
    }
  }
  out += '\'';
  return out;
}

// Writes the shortest digits that read back as the same double, with no exponent: 0.1 gives "0.1"
// and 1e21 gives a 1 and 21 zeros. Infinities, NaN and negative zero give "0".
QString plainNumber(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0) return "0";
  // Fixed notation gets long: the largest double has 309 digits, and 5e-324 takes 326 characters.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (res.ec != std::errc()) return "0";
  return QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf));
}


// ---- match pool ---------------------------------------------------------------------------

namespace {

// Writes a job's output file; false when it cannot be made.
bool writeOutput(const QString& path, const QByteArray& bytes) {
  std::FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), f) ==
                       static_cast<size_t>(bytes.size());
  // fclose stands first so the file is closed after a short write too, and an error while flushing
  // the last bytes counts as a failure.
  return std::fclose(f) == 0 && written;
}

}  // namespace

// Runs match jobs on threads. A ticket moves from queue_ to running_ to done_ and leaves when
// taken; mutex_ guards all three. A ticket found in none of them is unknown, cancelled or already
// taken, and waiting for it would never end.
class EnginePool {
 public:
  EnginePool(LogicServer& server, int threads) : server_(server), size_(threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
  }
  ~EnginePool() { stop(); }
  EnginePool(const EnginePool&) = delete;
  EnginePool& operator=(const EnginePool&) = delete;

  int size() const { return size_; }
  bool stopped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
  }

  quint64 submit(MatchJob job) {
    std::lock_guard<std::mutex> lock(mutex_);
    // 0 is no ticket, which is why next_ starts at 1.
    if (stopping_) return 0;
    const quint64 ticket = next_++;
    queue_.emplace_back(ticket, std::move(job));
    jobReady_.notify_one();
    return ticket;
  }

  // Waits until the job is finished and hands its answer out once. Tickets may be taken in any
  // order, and false means the ticket is in none of the three places.
  bool take(quint64 ticket, MatchAnswer& answer) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      const auto done = done_.find(ticket);
      if (done != done_.end()) {
        Finished finished = std::move(done->second);
        // Removed before the rethrow below, so a job that threw is also used up by one take.
        done_.erase(done);
        // What the job threw on its thread is thrown here, where the caller can tell it.
        if (finished.failure) std::rethrow_exception(finished.failure);
        answer = std::move(finished.answer);
        return true;
      }
      const auto queued = findQueued(ticket);
      // Checked again after every wake-up, so a caller waiting for a job that gets cancelled
      // returns instead of sleeping on.
      if (queued == queue_.end() && running_.count(ticket) == 0) return false;
      if (queued != queue_.end() && size_ == 0) {
        // Without threads a job runs on the thread that takes it.
        MatchJob job = std::move(queued->second);
        queue_.erase(queued);
        // The job runs without the lock, so other threads can still submit and ask meanwhile.
        lock.unlock();
        answer = server_.runJob(std::move(job));
        return true;
      }
      answerReady_.wait(lock);
    }
  }

  bool isDone(quint64 ticket) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_.count(ticket) > 0;
  }

  // True when waiting longer is of no use: the answer is there, the ticket is unknown, or the pool
  // has no threads and the job would start only in take. False means it is still queued or running
  // after ms milliseconds.
  bool waitDone(quint64 ticket, int ms) const {
    std::unique_lock<std::mutex> lock(mutex_);
    auto ready = [&] {
      if (done_.count(ticket) > 0) return true;
      if (running_.count(ticket) > 0) return false;
      for (const auto& q : queue_)
        if (q.first == ticket) return size_ == 0;
      return true;
    };
    return answerReady_.wait_for(lock, std::chrono::milliseconds(ms), ready);
  }

  // Jobs already running go on and can still be taken. The wake-up lets those who wait for a
  // dropped ticket notice it.
  void cancelQueued() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    answerReady_.notify_all();
  }

  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      queue_.clear();
      jobReady_.notify_all();
      answerReady_.notify_all();
    }
    // Joined without the lock, because a worker needs the mutex to store its last answer and
    // leave. A running job is finished first; queued ones were dropped.
    for (std::thread& t : threads_)
      if (t.joinable()) t.join();
    threads_.clear();
  }

 private:
  using Queue = std::deque<std::pair<quint64, MatchJob>>;
  Queue::iterator findQueued(quint64 ticket) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
      if (it->first == ticket) return it;
    return queue_.end();
  }

  void work() {
    // The engine gives a thread it attaches an alternate signal stack of its own; the one the
    // thread had is put back before it ends, for whatever frees it then (the sanitizers do).
    stack_t signalStack{};
    const bool hadSignalStack = sigaltstack(nullptr, &signalStack) == 0;
    // Each thread gets an engine of its own (its own stacks) in the one process-wide engine.
    const bool attached = PL_thread_attach_engine(nullptr) >= 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      // The condition is tested before sleeping, so a job submitted before this thread got here is
      // not missed.
      jobReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) break;
      auto [ticket, job] = std::move(queue_.front());
      queue_.pop_front();
      // Entered before the lock is released, so take never sees the ticket missing between queue_
      // and done_.
      running_.insert(ticket);
      lock.unlock();
      Finished finished;
      if (attached) {
        try {
          finished.answer = server_.runJob(std::move(job));
        } catch (...) {
          // Out of memory, mostly: the thread lives on for the next job.
          finished.failure = std::current_exception();
        }
      } else {
        // A thread without an engine still answers its jobs with an error; otherwise their takers
        // would wait for ever.
        finished.answer.rc = InitFailed;
        finished.answer.message = QStringLiteral("The logic engine could not start a thread.");
      }
      // Leaving running_ and entering done_ happen under one lock, so no waiter sees the ticket in
      // neither.
      lock.lock();
      running_.erase(ticket);
      done_.emplace(ticket, std::move(finished));
      answerReady_.notify_all();
    }
    lock.unlock();
    if (attached) PL_thread_destroy_engine();
    if (hadSignalStack) sigaltstack(&signalStack, nullptr);
  }

  LogicServer& server_;
  // Fixed at construction, since stop empties threads_. 0 means jobs run on the thread that takes
  // them.
  const int size_;
  mutable std::mutex mutex_;
  std::condition_variable jobReady_;
  mutable std::condition_variable answerReady_;
  Queue queue_;
  std::unordered_set<quint64> running_;
  struct Finished {
    MatchAnswer answer;
    std::exception_ptr failure;  // what the job threw instead of answering
  };
  std::unordered_map<quint64, Finished> done_;
  quint64 next_ = 1;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

int LogicServer::defaultPoolThreads() { return defaultPoolThreads(static_cast<int>(std::thread::hardware_concurrency())); }

int LogicServer::defaultPoolThreads(int cores) {
  // The jobs make their own facts, so the reading thread is mostly idle: a machine of two cores
  // still matches on both.
  return std::clamp(cores - 2, std::clamp(cores, 1, 2), 6);
}

int LogicServer::startPool(int threads) {
  if (!running_) return fail(NotRunning, "The logic engine is not running.");
  if (threads < 0 || threads > 64) return fail(BadArgument, "A pool of that size cannot be started.");
  // A pool that already exists is ended first: its queued jobs and untaken answers are lost, and
  // the new pool counts tickets from 1 again.
  stopPool();
  pool_ = std::make_unique<EnginePool>(*this, threads);
  return 0;
}

int LogicServer::poolThreads() const { return pool_ ? pool_->size() : 0; }
bool LogicServer::poolRunning() const { return pool_ && !pool_->stopped(); }

quint64 LogicServer::submit(MatchJob job) {
  if (!running_ || !pool_) return 0;
  return pool_->submit(std::move(job));
}

bool LogicServer::take(quint64 ticket, MatchAnswer& answer) {
  // Emptied first, so after false no older answer is left in it.
  answer = MatchAnswer();
  return pool_ && ticket != 0 && pool_->take(ticket, answer);
}

bool LogicServer::isDone(quint64 ticket) const { return pool_ && pool_->isDone(ticket); }
bool LogicServer::waitDone(quint64 ticket, int ms) const { return !pool_ || pool_->waitDone(ticket, ms); }

void LogicServer::cancelQueued() {
  if (pool_) pool_->cancelQueued();
}

void LogicServer::stopPool() {
  if (!pool_) return;
  pool_->stop();
  pool_.reset();
}

// Calls the job's goal as Goal(Role, Facts, Score, Penalties, Rewards, Comments) on the current
// thread's engine. What goes wrong in the engine is put in the answer; C++ exceptions pass to the
// caller, and the pool keeps them for take.
MatchAnswer LogicServer::runJob(MatchJob job) {
  MatchAnswer answer;
  if (!running_) {
    answer.rc = NotRunning;
    answer.message = QStringLiteral("The logic engine is not running.");
    return answer;
  }
  // Runs before the checks below, so it may still fill in the facts. Moving it out of the job
  // frees what it holds as soon as it returns.
  if (job.prepare) std::exchange(job.prepare, nullptr)(job, answer);
  const int arity = job.factArity;
  // The facts lie row after row in one flat list: 12 values of arity 4 are 3 rows, 13 are refused.
  // No values at all pass and give an empty list.
  if (arity < 1 || job.facts.size() % arity != 0 || job.goal.isEmpty()) {
    answer.rc = BadArgument;
    answer.message = QStringLiteral("The match job's facts do not fit their arity.");
    return answer;
  }
  MatchAnswer* const outer = g_job;
  g_job = &answer;
  g_jobFailure = nullptr;
  fid_t frame = PL_open_foreign_frame();
  // However the job ends (an exception too), its terms are given back and the thread's job is
  // the one before it.
  const auto restore = qScopeGuard([frame, outer] {
    PL_discard_foreign_frame(frame);
    g_job = outer;
  });
  term_t av = PL_new_term_refs(6);
  const QByteArray goal = job.goal.toUtf8();
  bool built = putAtomText(av, job.role);
  if (built) {
    atom_t fname = PL_new_atom("f");
    const functor_t f = PL_new_functor(fname, static_cast<size_t>(arity));
    PL_unregister_atom(fname);
    term_t list = av + 1;
    PL_put_nil(list);
    term_t args = PL_new_term_refs(static_cast<size_t>(arity));
    term_t fact = PL_new_term_ref();
    // Most rows repeat a column's word of the row after them (the type, the modifier, often the
    // attribute): its atom, held by the fact made last, is used again without a look-up.
    std::vector<const FactArg*> last(static_cast<size_t>(arity), nullptr);
    std::vector<atom_t> lastAtom(static_cast<size_t>(arity), 0);
    // From the last row to the first, so the finished list has the rows in their given order. args
    // and fact are reused for each row, because the compound takes its own copy of the arguments.
    for (qsizetype row = job.facts.size() / arity - 1; built && row >= 0; --row) {
      for (int i = 0; built && i < arity; ++i) {
        const FactArg& a = job.facts[row * arity + i];
        const term_t t = args + static_cast<term_t>(i);
        switch (a.kind) {
          case FactArg::Int: built = PL_put_int64(t, a.integer); break;
          case FactArg::Float: built = PL_put_float(t, a.real); break;
          case FactArg::Atom: {
            const FactArg* before = last[static_cast<size_t>(i)];
            // Compares with the same column of the row handled just before. lastAtom holds no
            // reference of its own, which works because the previous fact is already in the list
            // and keeps the atom.
            if (before && before->kind == FactArg::Atom && before->text == a.text) {
              built = PL_put_atom(t, lastAtom[static_cast<size_t>(i)]);
            } else {
              atom_t name = 0;
              built = putAtomText(t, a.text) && PL_get_atom(t, &name);
              last[static_cast<size_t>(i)] = &a;
              lastAtom[static_cast<size_t>(i)] = name;
            }
            break;
          }
        }
      }
      built = built && PL_cons_functor_v(fact, f, args) && PL_cons_list(list, fact, list);
    }
  }
  if (!built) {
    answer.rc = BadArgument;
    answer.message = QStringLiteral("The match job's facts could not be built.");
  } else {
    const predicate_t pred = PL_predicate(goal.constData(), 6, "user");
    qid_t q = PL_open_query(nullptr, PL_Q_CATCH_EXCEPTION | PL_Q_NODEBUG, pred, av);
    if (!q) {
      answer.rc = GoalException;
      answer.message = QStringLiteral("The goal could not be started.");
    } else if (PL_next_solution(q)) {
      // As in runQuery, cutting keeps the bindings, so av + 2 to av + 5 are read after the query
      // has ended.
      PL_cut_query(q);
      answer.rc = 1;
      double v = 0;
      // Whole numbers are read as well; a value that is not a number counts as 0.
      answer.score = PL_get_float(av + 2, &v) ? v : 0;
      answer.penalties = PL_get_float(av + 3, &v) ? v : 0;
      answer.rewards = PL_get_float(av + 4, &v) ? v : 0;
      // A fault in the list has its own code: rc stays 1, and the comments before the bad element
      // are kept.
      answer.listRc = walkListUtf8(av + 5, [&answer](const QByteArray& text) { answer.comments.append(text); });
      if (answer.listRc != 0) answer.listMessage = listFaultMessage(answer.listRc);
      // Comes last, so that output sees the scores, the comments and the list's result.
      if (job.output && !job.outputPath.isEmpty()) answer.outputWritten = writeOutput(job.outputPath, job.output(answer));
    } else {
      term_t ex = PL_exception(q);
      // Without an exception the goal merely failed, and rc keeps its initial value.
      if (ex) {
        answer.rc = GoalException;
        answer.message = describeException(ex);
      }
      PL_cut_query(q);
    }
  }
  // Thrown even when the goal itself succeeded, since a callback was lost. The query is closed by
  // now, and restore discards the frame on the way out.
  if (g_jobFailure) std::rethrow_exception(std::exchange(g_jobFailure, nullptr));
  return answer;
}

}  // namespace tq::logic
