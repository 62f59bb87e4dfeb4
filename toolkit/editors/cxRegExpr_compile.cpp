// The compiler half of the regular-expression unit: the lexer, the parser with
// its quantifier and repetition rules, and the error reporting.
#include "cxRegExpr.h"

#include "SysUtils.h"
#include "cxRegExpr_shared.h"

using namespace cxRegExprDetail;

namespace {

// Accepts both cases, because AsciiUpper folds the letter before the range test.
bool IsHexDigit(wchar_t Ch) {
  return IsAsciiDigit(Ch) || (AsciiUpper(Ch) >= L'A' && AsciiUpper(Ch) <= L'F');
}

// The caller must have passed Ch through IsHexDigit first. The tests rely on the character order
// of digits, then capitals, then small letters, so 'a' falls through to the last line and gives
// 10.
int HexValue(wchar_t Ch) {
  if (Ch <= L'9') return Ch - L'0';
  if (Ch <= L'F') return Ch - L'A' + 10;
  return Ch - L'a' + 10;
}

// A repetition count above this is refused: every count copies the repeated item.
constexpr int MaxRepeatCount = 1000;
// Lexems beyond this many are refused the same way, before they are parsed.
constexpr int MaxLexemCount = 2 * int(MaxStateCount);
// Groups nest in the parser's own recursion; a depth no mask needs is refused.
constexpr int MaxGroupDepth = 200;

// Steps over the forced characters; false when the run stopped at its budget
// with a forced character still ahead.
bool StepsOverTheWholeRun(TcxRegExprAutomat& Automat) {
  // The step comes first, since the answer is read from where the automaton has come to rest:
  // either it accepts, or its next candidates no longer amount to a single forced character.
  Automat.StepForwardForced();
  wchar_t ch;
  return Automat.IsAccepting() || !Automat.NextCandidates()->IsSingleForcedChar(ch);
}

}  // namespace

// --- The expression: compilation ----------------------------------------------------

TcxRegExpr::TcxRegExpr() = default;

TcxRegExpr::~TcxRegExpr() = default;

// Returns the object to its state before any compilation, so that errors, groups and lexems of the
// previous source cannot mix with the next one. The automaton is released before the arena is
// cleared.
void TcxRegExpr::ClearAll() {
  FSource.clear();
  FErrors.Clear();
  FLexems.Clear();
  FGroups.clear();
  FReplaced.clear();
  FAutomat.reset();
  FArena.Clear();
  FReadPos = 0;
  FLexemPos = 0;
  FCurrentChar = 0;
  FCurrentLine = 1;
  FCompiled = false;
  FStateBudget = 0;
  FTooComplex = false;
}

void TcxRegExpr::RaiseErrors() { throw EcxRegExprError(FErrors); }

// Runs the lexer, then the parser, then builds the automaton, and throws as soon as a stage has
// left errors in FErrors. FCompiled becomes true after the automaton exists, so a source refused
// by the lexer or the parser leaves the object uncompiled.
void TcxRegExpr::CompileSource(const String& Source) {
  if (!FFirstCompilation) ClearAll();
  FFirstCompilation = false;
  FSource = Source;
  bool blank = true;
  for (wchar_t c : FSource)
    if (!IsBlank(c)) {
      blank = false;
      break;
    }
  if (blank) {
    AddError(0, 0, Res(scxRegExprEmptySourceStream));
    RaiseErrors();
  }
  {
    // The arena ends before the forced characters are stepped over: their
    // handlers may match or keep other expressions, whose states are theirs.
    const TcxRegExprArena::TScope arena(FArena);
    LexAll();
    // Parsing starts from a lexem list without errors, so unclosed quotes, sets and repetitions
    // are turned away here and the parser doesn't have to report them again.
    if (FErrors.Count() > 0) RaiseErrors();
    auto alts = ParseAll();
    if (FErrors.Count() > 0) {
      // ParseAll has already destroyed its tree when it returns null, so the raw pointers in
      // FGroups no longer point to live items and must go before the exception leaves.
      FGroups.clear();
      FReplaced.clear();
      RaiseErrors();
    }
    FAutomat = std::make_unique<TcxRegExprAutomat>(std::move(alts), this);
  }
  FCompiled = true;
  // Forced characters at the start beyond what their run's budget walks: the
  // expression is refused as too complex, since a run stopped short would cut
  // the mask's fixed head at an arbitrary character.
  if (FAutoComplete && !StepsOverTheWholeRun(*FAutomat)) {
    // The flag was set before the forced characters were walked, so a refusal has to take back the
    // whole result, not just report an error.
    FCompiled = false;
    FAutomat.reset();
    FGroups.clear();
    FReplaced.clear();
    AddError(0, 0, Res(scxRegExprTooComplex));
    RaiseErrors();
  }
}

void TcxRegExpr::CheckCompiled() const {
  if (!FCompiled) throw EcxEditError(Res(scxRegExprNotCompiled));
}

void TcxRegExpr::AddError(int Line, int Char, const String& Message) { FErrors.Add(Line, Char, Message); }

// The first lexem over the limit records one error and sets FTooComplex. Later calls drop their
// lexem silently, and LexAll stops reading once control is back in its loop.
void TcxRegExpr::AddLexem(int Code, const String& Text, int Line, int Char) {
  if (FTooComplex) return;
  if (FLexems.Count() >= MaxLexemCount) {
    FTooComplex = true;
    AddError(Line, Char, Res(scxRegExprTooComplex));
    return;
  }
  FLexems.Add(TcxLexem{Code, Text, Line, Char});
}

bool TcxRegExpr::ReadChar(wchar_t& Ch) {
  if (FReadPos >= FSource.size()) return false;
  Ch = FSource[FReadPos++];
  if (Ch == 13) ++FCurrentLine;
  if (Ch == 10) FCurrentChar = 0;
  else ++FCurrentChar;
  return true;
}

// Looks at the next character without moving the position or the line and column counters. At the
// end of the source Ch is left untouched, so callers must test the result first.
bool TcxRegExpr::PeekChar(wchar_t& Ch) const {
  if (FReadPos >= FSource.size()) return false;
  Ch = FSource[FReadPos];
  return true;
}

// --- Lexer --------------------------------------------------------------------------

void TcxRegExpr::LexAll() {
  // A lexem per character at most, but for the digits of a count.
  FLexems.Reserve(FSource.size());
  // Only the balance is checked here, not the order. In ")a(" the depth goes to -1 and back to 0,
  // so the lexer accepts it, and it is ParseAlternative that rejects the stray bracket and the
  // empty group.
  int depth = 0;
  wchar_t ch;
  while (!FTooComplex && ReadChar(ch)) {
    const int line = FCurrentLine, pos = FCurrentChar;
    // Blanks between lexems are dropped, so a literal space has to be written inside quotes. The
    // order of the two tests matters little, but both must come before the switch, whose default
    // turns what is left into a literal.
    if (IsBlank(ch) || LexShared(ch, line, pos)) continue;
    switch (ch) {
      case L'(':
        // Testing for equality reports the step to level 201 and stays silent for the levels
        // inside it. The error stops CompileSource before the parser, which recurses once for each
        // nested group.
        if (++depth == MaxGroupDepth + 1) AddError(line, pos, Res(scxRegExprNestedTooDeeply));
        AddLexem(cxLexemOperator, String(1, ch), line, pos);
        break;
      case L')':
        --depth;
        AddLexem(cxLexemOperator, String(1, ch), line, pos);
        break;
      case L'*':
      case L'+':
      case L'?':
      case L'|':
        AddLexem(cxLexemOperator, String(1, ch), line, pos);
        break;
      case L'.':
        AddLexem(cxLexemAll, String(1, ch), line, pos);
        break;
      case L'[':
        AddLexem(cxLexemOperator, String(1, ch), line, pos);
        LexSet();
        break;
      case L'{':
        AddLexem(cxLexemOperator, String(1, ch), line, pos);
        LexRepetition();
        break;
      default:
        AddLexem(cxLexemLiteral, String(1, ch), line, pos);
    }
  }
  // Lexing was cut short, so the depth covers just part of the source and a message about brackets
  // would be misleading.
  if (FTooComplex) return;
  if (depth > 0) AddError(0, 0, Res(scxRegExprMissing, L")"));
  else if (depth < 0) AddError(0, 0, Res(scxRegExprUnnecessary, L")"));
}

// Handles the characters that mean the same inside and outside a set, and is called by both LexAll
// and LexSet. True means that Ch, and whatever belongs to it, has been consumed. LexRepetition
// doesn't call it, so quotes and escapes are illegal between braces.
bool TcxRegExpr::LexShared(wchar_t Ch, int Line, int Char) {
  switch (Ch) {
    case L'\'':
      LexQuoted();
      return true;
    case L'/':
      AddLexem(cxLexemDateSeparator, String(1, Ch), Line, Char);
      return true;
    case L':':
      AddLexem(cxLexemTimeSeparator, String(1, Ch), Line, Char);
      return true;
    case L'\\':
      LexEscape(Line, Char);
      return true;
    default:
      return false;
  }
}

// The opening quote has already been read. Each quoted character becomes its own literal lexem,
// blanks and operators included. A doubled quote stands for one quote: 'it''s' yields the literals
// i, t, ' and s, while an empty pair yields nothing.
void TcxRegExpr::LexQuoted() {
  wchar_t ch;
  while (ReadChar(ch)) {
    const int line = FCurrentLine, pos = FCurrentChar;
    if (ch == L'\'') {
      wchar_t next;
      if (!PeekChar(next) || next != L'\'') return;
      ReadChar(next);
    }
    AddLexem(cxLexemLiteral, String(1, ch), line, pos);
  }
  AddError(FCurrentLine, FCurrentChar + 1, Res(scxRegExprMissing, L" ' "));
}

void TcxRegExpr::LexEscape(int Line, int Char) {
  wchar_t ch;
  if (!ReadChar(ch)) return;
  // A reference is a single digit, so \12 is a reference to group 1 followed by the literal 2. \0
  // isn't a reference and falls through to the plain literal 0.
  if (ch >= L'1' && ch <= L'9') {
    AddLexem(cxLexemReference, String(1, ch), Line, Char);
    return;
  }
  if (IsBlank(ch)) {
    AddError(FCurrentLine, FCurrentChar, Res(scxRegExprIncorrectSpace));
    return;
  }
  // A code of zero or more selects a character class; -1 means a literal. Characters without a
  // case of their own keep literal equal to ch, which is how \( or \* loses its special meaning.
  int code = -1;
  wchar_t literal = ch;
  switch (ch) {
    case L'd': code = cxLexemDigit; break;
    case L'D': code = cxLexemNotDigit; break;
    case L'w': code = cxLexemIdLetter; break;
    case L'W': code = cxLexemNotIdLetter; break;
    case L's': code = cxLexemSpace; break;
    case L'S': code = cxLexemNotSpace; break;
    case L'a': literal = 7; break;
    case L'e': literal = 27; break;
    case L'f': literal = 12; break;
    case L'n': literal = 10; break;
    case L'r': literal = 13; break;
    case L't': literal = 9; break;
    case L'p': literal = LocaleDecimalSeparator(); break;
    case L'x': {
      int value = 0;
      // Exactly two digits are required. For \x4a the value goes from 4 to 4 * 16 + 10 = 74. A
      // missing digit is reported one past the end, a wrong one at its own position.
      for (int i = 0; i < 2; ++i) {
        wchar_t digit;
        if (!ReadChar(digit)) {
          AddError(FCurrentLine, FCurrentChar + 1, Res(scxRegExprHexNumberExpected0));
          return;
        }
        if (!IsHexDigit(digit)) {
          AddError(FCurrentLine, FCurrentChar, Res(scxRegExprHexNumberExpected, String(1, digit)));
          return;
        }
        value = value * 16 + HexValue(digit);
      }
      literal = wchar_t(value);
      break;
    }
    default: break;
  }
  if (code >= 0) AddLexem(code, String(1, ch), Line, Char);
  else AddLexem(cxLexemLiteral, String(1, literal), Line, Char);
}

// Reads up to the closing bracket; the opening one was added by LexAll. The flag first stays true
// across blanks, and decides whether ^ inverts the set or is an ordinary character, and whether a
// leading hyphen is a literal.
void TcxRegExpr::LexSet() {
  bool first = true;
  wchar_t ch;
  while (ReadChar(ch)) {
    const int line = FCurrentLine, pos = FCurrentChar;
    if (IsBlank(ch)) continue;
    if (LexShared(ch, line, pos)) {
      first = false;
      continue;
    }
    switch (ch) {
      case L']':
        AddLexem(cxLexemOperator, String(1, ch), line, pos);
        return;
      case L'^':
        AddLexem(first ? cxLexemOperator : cxLexemLiteral, String(1, ch), line, pos);
        break;
      case L'-': {
        if (first) {
          AddLexem(cxLexemLiteral, String(1, ch), line, pos);
          break;
        }
        // A hyphen just before the closing bracket stands for itself.
        std::size_t ahead = FReadPos;
        while (ahead < FSource.size() && IsBlank(FSource[ahead])) ++ahead;
        // The source ends after the hyphen. The remaining blanks are read just to move the
        // position on, so that the missing bracket is reported one past the last character.
        if (ahead >= FSource.size()) {
          AddLexem(cxLexemOperator, String(1, ch), line, pos);
          while (ReadChar(ch)) {
          }
          AddError(FCurrentLine, FCurrentChar + 1, Res(scxRegExprMissing, L"]"));
          return;
        }
        // The lookahead skips blanks, as the lexer itself does, so [a- ] treats the hyphen as a
        // literal just like [a-].
        AddLexem(FSource[ahead] == L']' ? cxLexemLiteral : cxLexemOperator, String(1, ch), line, pos);
        break;
      }
      default:
        AddLexem(cxLexemLiteral, String(1, ch), line, pos);
    }
    first = false;
  }
  AddError(FCurrentLine, FCurrentChar + 1, Res(scxRegExprMissing, L"]"));
}

// Reads up to the closing brace. An illegal symbol is reported and reading goes on, so several bad
// characters give several errors. Whether the numbers and commas form a valid count is left to
// ParseRepeatBounds.
void TcxRegExpr::LexRepetition() {
  wchar_t ch;
  while (ReadChar(ch)) {
    const int line = FCurrentLine, pos = FCurrentChar;
    if (IsBlank(ch)) continue;
    if (IsAsciiDigit(ch)) {
      String digits(1, ch);
      wchar_t next;
      // Adjacent digits are gathered into one number lexem. Blanks separate numbers, so {1 2}
      // gives two of them and is refused by the parser.
      while (PeekChar(next) && IsAsciiDigit(next)) {
        ReadChar(next);
        digits += next;
      }
      AddLexem(cxLexemNumber, digits, line, pos);
    } else if (ch == L',' || ch == L'}') {
      AddLexem(cxLexemOperator, String(1, ch), line, pos);
      if (ch == L'}') return;
    } else if (ch == L'\'') {
      AddError(line, pos, Res(scxRegExprIllegalSymbol, L" ' "));
    } else {
      AddError(line, pos, Res(scxRegExprIllegalSymbol, String(1, ch)));
    }
  }
  AddError(FCurrentLine, FCurrentChar + 1, Res(scxRegExprMissing, L"}"));
}

// --- Parser -------------------------------------------------------------------------

namespace {

// Accepts null, so callers can pass the result of NextLexem directly. The code is compared as well
// as the text, since a quoted or escaped ] is a literal and must not close a set.
bool IsOperator(const TcxLexem* Lexem, wchar_t Op) {
  return Lexem && Lexem->Code == cxLexemOperator && Lexem->Text.size() == 1 && Lexem->Text[0] == Op;
}

// The matching item of a class lexem, or null for other kinds.
std::unique_ptr<TcxRegExprItem> ClassItem(int Code) {
  switch (Code) {
    case cxLexemAll: return std::make_unique<TcxRegExprAll>();
    case cxLexemIdLetter: return std::make_unique<TcxRegExprIdLetter>(false);
    case cxLexemNotIdLetter: return std::make_unique<TcxRegExprIdLetter>(true);
    case cxLexemDigit: return std::make_unique<TcxRegExprDigit>(false);
    case cxLexemNotDigit: return std::make_unique<TcxRegExprDigit>(true);
    case cxLexemSpace: return std::make_unique<TcxRegExprSpace>(false);
    case cxLexemNotSpace: return std::make_unique<TcxRegExprSpace>(true);
    case cxLexemDateSeparator: return std::make_unique<TcxRegExprDateSeparator>();
    case cxLexemTimeSeparator: return std::make_unique<TcxRegExprTimeSeparator>();
    default: return nullptr;
  }
}

}  // namespace

const TcxLexem* TcxRegExpr::NextLexem() {
  if (FLexemPos >= FLexems.Count()) return nullptr;
  return &FLexems.Items(FLexemPos++);
}

// Adds one alternative for each pass, as long as ParseAlternative says another follows. Linking
// and marking wait until the whole tree is known to be free of errors; every alternative is linked
// before the first is marked accepting.
std::unique_ptr<TcxRegExprParserAlts> TcxRegExpr::ParseAll() {
  FLexemPos = 0;
  FStateBudget = 0;
  FTooComplex = false;
  auto alts = std::make_unique<TcxRegExprParserAlts>();
  while (ParseAlternative(*alts->AddAlt(), true)) {
  }
  if (FErrors.Count() > 0) return nullptr;
  for (int i = 0; i < alts->Count(); ++i) alts->Item(i)->Link();
  for (int i = 0; i < alts->Count(); ++i) alts->Item(i)->MarkAccepting();
  return alts;
}

// Parses up to a | or the end of the enclosing group or source. True means a | was consumed and
// the caller must add another alternative. So for "a|" the second call finds no lexems and reports
// an empty alternative.
bool TcxRegExpr::ParseAlternative(TcxRegExprParserAlt& Alt, bool TopLevel) {
  if (FLexemPos >= FLexems.Count()) {
    AddError(0, 0, Res(scxRegExprCantCreateEmptyAlt));
    return false;
  }
  {
    const TcxLexem& first = FLexems.Items(FLexemPos);
    if (IsOperator(&first, L'|')) {
      ++FLexemPos;
      AddError(first.Line, first.Char, Res(scxRegExprCantCreateEmptyAlt));
      return true;
    }
    if (!TopLevel && IsOperator(&first, L')')) {
      // The bracket is consumed here, so the group ends and parsing resumes after it. This also
      // catches "(a|)", where the last alternative is empty.
      ++FLexemPos;
      AddError(first.Line, first.Char, Res(scxRegExprCantCreateEmptyBlock));
      return false;
    }
  }
  while (const TcxLexem* next = NextLexem()) {
    const TcxLexem lexem = *next;
    // Items written in the expression are made even past the budget (the lexems
    // bound them), so that the parse goes on and reports the errors after them.
    if (lexem.Code == cxLexemLiteral) {
      WithinStateBudget(1, lexem);
      Alt.Add(std::make_unique<TcxRegExprParserSimpleItem>(std::make_unique<TcxRegExprSymbol>(lexem.Text[0])));
      continue;
    }
    if (auto item = ClassItem(lexem.Code)) {
      WithinStateBudget(1, lexem);
      Alt.Add(std::make_unique<TcxRegExprParserSimpleItem>(std::move(item)));
      continue;
    }
    if (lexem.Code == cxLexemNumber) {
      AddError(lexem.Line, lexem.Char, Res(scxRegExprIllegalIntegerValue));
      continue;
    }
    if (lexem.Code == cxLexemReference) {
      const std::size_t n = std::size_t(lexem.Text[0] - L'0');
      // Groups are numbered from 1, and a reference can name just those already opened, so \2
      // after a single group is an error.
      if (n > FGroups.size()) {
        AddError(lexem.Line, lexem.Char, Res(scxRegExprTooBigReferenceNumber));
      } else if (!FTooComplex && WithinStateBudget(FGroups[n - 1]->StateCount(), lexem)) {
        Alt.Add(FGroups[n - 1]->Duplicate());
      }
      continue;
    }
    // Operators.
    switch (lexem.Text[0]) {
      case L'(':
        WithinStateBudget(2, lexem);
        Alt.Add(ParseGroup());
        break;
      case L')':
        // Within a group the bracket ends the alternative and, through the false result, the loop
        // in ParseGroup. At the top level there is nothing to close, so it is an error and parsing
        // continues.
        if (!TopLevel) return false;
        AddError(lexem.Line, lexem.Char, Res(scxRegExprIllegalSymbol, L")"));
        break;
      case L'|':
        return true;
      case L'[':
        WithinStateBudget(1, lexem);
        Alt.Add(ParseSet());
        break;
      case L']':
      case L'}':
      case L'-':
        AddError(lexem.Line, lexem.Char, Res(scxRegExprIllegalSymbol, lexem.Text));
        break;
      case L'*':
      case L'+':
      case L'?': {
        // A quantifier applies to the item before it in the same alternative, so one at the start
        // of an alternative is an error. An item that can match empty text may take ? but not * or
        // +, as repeating it without limit could go round without consuming anything.
        TcxRegExprParserItem* last = Alt.Last();
        if (!last) {
          AddError(lexem.Line, lexem.Char, Res(scxRegExprIllegalQuantifier, lexem.Text));
        } else if (lexem.Text[0] == L'?') {
          ApplyQuantifier(Alt, std::make_unique<TcxRegExprQuestionQuantifier>(), lexem);
        } else if (last->MatchesEmpty()) {
          AddError(lexem.Line, lexem.Char,
                   Res(lexem.Text[0] == L'*' ? scxRegExprCantUseStarQuantifier : scxRegExprCantUsePlusQuantifier));
        } else if (lexem.Text[0] == L'*') {
          ApplyQuantifier(Alt, std::make_unique<TcxRegExprStarQuantifier>(), lexem);
        } else {
          ApplyQuantifier(Alt, std::make_unique<TcxRegExprPlusQuantifier>(), lexem);
        }
        break;
      }
      case L'{': {
        if (!Alt.Last()) {
          AddError(lexem.Line, lexem.Char, Res(scxRegExprIncorrectParameterQuantifier));
          break;
        }
        int n, m;
        // The bounds are used only on success; after a failure n or m may be unset.
        if (ParseRepeatBounds(n, m)) ExpandRepeat(Alt, n, m, lexem);
        break;
      }
      default:
        break;
    }
  }
  return false;
}

// Alt must not be empty. An item holds one quantifier, so a second one goes on a new group around
// the first: a+? becomes (a+)?. That group isn't added to FGroups and doesn't shift the numbering,
// and the item is moved, not copied, so pointers to it in FGroups stay valid.
void TcxRegExpr::ApplyQuantifier(TcxRegExprParserAlt& Alt, std::unique_ptr<TcxRegExprQuantifier> Q,
                                 const TcxLexem& Lexem) {
  TcxRegExprParserItem* last = Alt.Last();
  if (last->HasNoQuantifier()) {
    last->ReplaceQuantifier(std::move(Q));
    return;
  }
  WithinStateBudget(2, Lexem);
  auto group = std::make_unique<TcxRegExprParserBlockItem>();
  group->ReplaceQuantifier(std::move(Q));
  group->Alts().AddAlt()->Add(Alt.ExtractLast());
  Alt.Add(std::move(group));
}

std::unique_ptr<TcxRegExprParserBlockItem> TcxRegExpr::ParseGroup() {
  auto group = std::make_unique<TcxRegExprParserBlockItem>();
  // The group is registered before its contents are parsed, so numbers follow the opening
  // brackets: in ((a)b) the outer group is 1 and the inner one 2. FGroups doesn't own the item;
  // the parse tree or FReplaced does.
  FGroups.push_back(group.get());
  while (ParseAlternative(*group->Alts().AddAlt(), false)) {
  }
  return group;
}

// Holds one lexem back until the next shows whether it starts a range. For [a-cx], a is held, the
// hyphen makes it the range a to c, then x is held and added as a symbol when the closing bracket
// arrives.
std::unique_ptr<TcxRegExprParserItem> TcxRegExpr::ParseSet() {
  const TcxLexem* next = NextLexem();
  bool inverted = false;
  if (IsOperator(next, L'^')) {
    inverted = true;
    next = NextLexem();
  }
  auto set = std::make_unique<TcxRegExprUserEnumeration>(inverted);
  if (IsOperator(next, L']')) {
    AddError(next->Line, next->Char, Res(scxRegExprCantCreateEmptyEnum));
    // The empty set is still returned, so the alternative gets an item and a quantifier after it
    // doesn't cause a second error.
    return std::make_unique<TcxRegExprParserSimpleItem>(std::move(set));
  }
  if (!next) return std::make_unique<TcxRegExprParserSimpleItem>(std::move(set));
  TcxLexem current = *next;
  while (true) {
    const TcxLexem* ahead = NextLexem();
    if (!ahead) break;
    if (IsOperator(ahead, L'-')) {
      const TcxLexem* end = NextLexem();
      if (!end) break;
      // The ends must be strictly ascending, so both c-a and a-a are refused.
      if (current.Text[0] < end->Text[0])
        set->Add(std::make_unique<TcxRegExprSubrange>(current.Text[0], end->Text[0]));
      else
        AddError(end->Line, end->Char, Res(scxRegExprSubrangeOrder));
      next = NextLexem();
      // A range can't be the start of another. In [a-c-e] the second hyphen is reported and
      // skipped, and e is then read as a new item.
      while (IsOperator(next, L'-')) {
        AddError(next->Line, next->Char, Res(scxRegExprIllegalSymbol, L"-"));
        next = NextLexem();
      }
      if (!next) break;
      current = *next;
    } else {
      if (auto item = ClassItem(current.Code)) set->Add(std::move(item));
      else set->Add(std::make_unique<TcxRegExprSymbol>(current.Text[0]));
      current = *ahead;
    }
    if (IsOperator(&current, L']')) break;
  }
  return std::make_unique<TcxRegExprParserSimpleItem>(std::move(set));
}

// Reads the lexems after the opening brace, through the closing one. {3} gives N = M = 3, {2,}
// gives M = -1 for no upper limit, and {2,4} gives both bounds; {4,2} is refused. The result is
// false after an error has been added.
bool TcxRegExpr::ParseRepeatBounds(int& N, int& M) {
  // A count is a decimal number of at most MaxRepeatCount; larger ones are refused
  // before they can copy the item thousands of times or overflow.
  auto number = [](const TcxLexem& lexem, int& value) {
    if (lexem.Code != cxLexemNumber) return false;
    long long v = 0;
    for (wchar_t c : lexem.Text) {
      v = v * 10 + (c - L'0');
      // Checking after every digit keeps v at 1000 or less before the next multiplication, so a
      // number of any length can't overflow.
      if (v > MaxRepeatCount) return false;
    }
    value = int(v);
    return true;
  };
  auto fail = [this](const TcxLexem* at) {
    // The failing lexem may itself be the closing brace, as in {}. The skip then stops at once and
    // doesn't swallow what follows the repetition.
    if (at) AddError(at->Line, at->Char, Res(scxRegExprIncorrectParameterQuantifier));
    else AddError(0, 0, Res(scxRegExprIncorrectParameterQuantifier));
    // Skip the rest of the repetition so one mistake gives one error.
    while (at && !IsOperator(at, L'}')) at = NextLexem();
    return false;
  };
  const TcxLexem* lexem = NextLexem();
  if (!lexem || !number(*lexem, N)) return fail(lexem);
  lexem = NextLexem();
  if (IsOperator(lexem, L'}')) {
    M = N;
    return true;
  }
  if (!IsOperator(lexem, L',')) return fail(lexem);
  lexem = NextLexem();
  if (IsOperator(lexem, L'}')) {
    M = -1;
    return true;
  }
  if (!lexem || !number(*lexem, M) || M < N) return fail(lexem);
  lexem = NextLexem();
  if (!IsOperator(lexem, L'}')) return fail(lexem);
  return true;
}

// FStateBudget counts the states used so far, not those left. The comparison subtracts from the
// limit instead of adding to the count, so a huge Added can't wrap around. The first refusal adds
// the error and sets FTooComplex; from then on every request fails silently.
bool TcxRegExpr::WithinStateBudget(std::size_t Added, const TcxLexem& Lexem) {
  if (Added <= MaxStateCount - std::min(FStateBudget, MaxStateCount) && !FTooComplex) {
    FStateBudget += Added;
    return true;
  }
  if (!FTooComplex) AddError(Lexem.Line, Lexem.Char, Res(scxRegExprTooComplex));
  FTooComplex = true;
  return false;
}

// Replaces the last item by a group of copies: X{3} becomes (XXX), X{2,} becomes (XXX*) and X{2,4}
// becomes (XX(XX?)?). The new group isn't registered in FGroups, so references keep their numbers.
void TcxRegExpr::ExpandRepeat(TcxRegExprParserAlt& Alt, int N, int M, const TcxLexem& Brace) {
  TcxRegExprParserItem* x = Alt.Last();
  if (x->MayBeAbsent()) {
    AddError(Brace.Line, Brace.Char, Res(scxRegExprCantUseParameterQuantifier));
    return;
  }
  if (FTooComplex) return;  // counting the item's states again and again would cost more than the budget
  // For X{2,4} this is 2 + 2 = 4 copies; with an item of 1 state the request is 4 * (1 + 2) + 2 =
  // 14. The budget is asked before anything is duplicated, so a refused repetition leaves Alt as
  // it was.
  const std::size_t copies = std::size_t(N) + (M < 0 ? 1 : (M > N ? std::size_t(M - N) : 0));
  // Each copy with the group around it; the group G itself.
  if (!WithinStateBudget(copies * (x->StateCount() + 2) + 2, Brace)) return;
  auto group = std::make_unique<TcxRegExprParserBlockItem>();
  TcxRegExprParserAlt* alt = group->Alts().AddAlt();
  for (int i = 0; i < N; ++i) alt->Add(x->Duplicate());
  if (M < 0) {
    auto star = x->Duplicate();
    star->ReplaceQuantifier(std::make_unique<TcxRegExprStarQuantifier>());
    alt->Add(std::move(star));
  } else if (N < M) {
    // The optional tail: (X (X (… X?)?)?)? nested M - N deep.
    TcxRegExprParserAlt* chain = alt;
    // Each pass opens one optional group inside the last, so a later copy can be reached just
    // through the earlier ones. For X{2,4} the loop runs once, and the final X? goes into the
    // group it made. For X{0,1} it doesn't run at all.
    for (int depth = N; depth < M - 1; ++depth) {
      auto optional = std::make_unique<TcxRegExprParserBlockItem>();
      optional->ReplaceQuantifier(std::make_unique<TcxRegExprQuestionQuantifier>());
      TcxRegExprParserAlt* inner = optional->Alts().AddAlt();
      inner->Add(x->Duplicate());
      chain->Add(std::move(optional));
      chain = inner;
    }
    auto last = x->Duplicate();
    last->ReplaceQuantifier(std::make_unique<TcxRegExprQuestionQuantifier>());
    chain->Add(std::move(last));
  }
  // Without a required copy the repetition may match nothing at all; saying so
  // lets the text end before it, as X{0} and X{0,m} mean.
  if (N == 0) group->ReplaceQuantifier(std::make_unique<TcxRegExprQuestionQuantifier>());
  // The original is kept alive because FGroups may point to it or to a group within it. In
  // (a){2}\1 the reference duplicates this original after it has left the tree.
  FReplaced.push_back(Alt.ExtractLast());
  Alt.Add(std::move(group));
}

