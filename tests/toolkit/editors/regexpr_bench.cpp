// Measures the regular-expression engine as the mask editor uses it. Win32 has
// no regular-expression engine, so the comparison is with the C++ library's
// std::regex doing the same work, for three representative masks: compiling,
// and answering at every keystroke whether the whole text typed so far
// matches (both match the text from its start again). Printed beside it
// without a comparison: the keystroke as the mask editor takes it, one step of
// our automaton. Then a forced head under nested repetitions, compiled with
// automatic completion beside std::wregex constructed; and the expressions at
// the engine's limits: compile time and the cost of one keystroke, median and
// slowest.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "SysUtils.h"
#include "cxRegExpr.h"

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double MedianUs(int Rounds, F&& Work) {
  std::vector<double> times;
  for (int i = 0; i < Rounds; ++i) {
    const auto start = Clock::now();
    Work();
    times.push_back(Microseconds(Clock::now() - start));
  }
  return Median(times);
}

struct TBenchCase {
  const char* Name;
  const wchar_t* Expr;
  const wchar_t* Platform;  // the same expression in the platform's syntax
  const wchar_t* Text;      // a text the expression accepts
};

int GRefused = 0;

void Representative(const TBenchCase& c) {
  const double compileUs = MedianUs(301, [&] {
    TcxRegExpr expr;
    expr.CompileSource(c.Expr);
  });
  const double platformCompileUs = MedianUs(301, [&] { std::wregex re(c.Platform); });

  TcxRegExpr expr;
  expr.CompileSource(c.Expr);
  const std::wstring text = c.Text;
  const double feedUs = MedianUs(301, [&] {
    expr.Restart();
    for (wchar_t t : text) {
      wchar_t ch = t;
      if (!expr.Advance(ch)) ++GRefused;
      (void)expr.IsAccepting();
    }
    if (!expr.IsAccepting()) ++GRefused;
  });
  // The same work as std::regex below: the text so far matched from its start.
  const double wholeUs = MedianUs(301, [&] {
    bool complete = false;
    for (std::size_t n = 1; n <= text.size(); ++n) {
      expr.Restart();
      bool fits = true;
      for (std::size_t i = 0; i < n && fits; ++i) {
        wchar_t ch = text[i];
        fits = expr.Advance(ch);
      }
      complete = fits && expr.IsAccepting();
    }
    if (!complete) ++GRefused;
  });
  const std::wregex re(c.Platform);
  const double platformFeedUs = MedianUs(301, [&] {
    bool complete = false;
    for (std::size_t n = 1; n <= text.size(); ++n) complete = std::regex_match(text.begin(), text.begin() + n, re);
    if (!complete) ++GRefused;
  });
  const double keys = double(text.size());
  const double perKey = wholeUs / keys, platformPerKey = platformFeedUs / keys;
  std::printf("%s:\n", c.Name);
  std::printf("  compile   %.1f us   std::wregex of the C++ library, constructed   %.1f us   ratio %.2f\n", compileUs,
              platformCompileUs, compileUs / platformCompileUs);
  std::printf("  keystroke, the text so far matched from its start   %.3f us   std::regex_match of the C++ library on"
              " the text so far   %.3f us   ratio %.2f\n",
              perKey, platformPerKey, perKey / platformPerKey);
  std::printf("  keystroke as the mask editor takes it, one step of the automaton: %.3f us (no comparison)\n",
              feedUs / keys);
}

// A forced head under nested repetitions (a+ in twelve repeated groups, a
// thousand times over) compiled with automatic completion, as the extended
// mask mode compiles every mask: each forced step walks a set larger than the
// last, so the compile is held to the budget of the forced run's walks (and
// the expression refused past it) against a cost of the square of the run.
void ForcedHead() {
  const String source = L"a+++++++++++++{1000}";
  std::wstring platform = L"a+";
  for (int i = 0; i < 12; ++i) platform = L"(?:" + platform + L")+";
  platform += L"{1000}";
  const int rounds = 15;
  int compiled = 0;
  const double oursUs = MedianUs(rounds, [&] {
    TcxRegExpr expr;
    expr.SetAutoComplete(true);
    try {
      expr.CompileSource(source);
      ++compiled;
    } catch (const EcxRegExprError&) {
    }
  });
  const double platformUs = MedianUs(rounds, [&] { std::wregex re(platform); });
  std::printf("forced head, a+ in twelve repeated groups a thousand times, automatic completion on (%s):\n",
              compiled ? "compiled whole" : "refused as too complex");
  std::printf("  compile   %.1f us   std::wregex of the C++ library, constructed   %.1f us   ratio %.2f\n", oursUs,
              platformUs, oursUs / platformUs);
}

struct TLimitCase {
  const char* Name;
  String Expr;
  String Text;  // typed one character at a time
};

void AtTheLimits(const TLimitCase& c) {
  const double compileUs = MedianUs(5, [&] {
    TcxRegExpr expr;
    expr.CompileSource(c.Expr);
  });
  TcxRegExpr expr;
  expr.CompileSource(c.Expr);
  std::vector<double> keystrokes;
  int largestSet = 0;
  for (wchar_t t : c.Text) {
    wchar_t ch = t;
    const auto start = Clock::now();
    if (!expr.Advance(ch)) ++GRefused;
    (void)expr.IsAccepting();
    keystrokes.push_back(Microseconds(Clock::now() - start));
    largestSet = std::max(largestSet, expr.Automat()->Current().Count());
  }
  std::printf("%-44s compile %9.0f us   keystroke median %8.1f us  slowest %8.1f us  (%d states at most)\n", c.Name,
              compileUs, Median(keystrokes), *std::max_element(keystrokes.begin(), keystrokes.end()), largestSet);
}

}  // namespace

// Under Windows the program is built with the wide entry point.
#ifdef _WIN32
int wmain() {
#else
int main() {
#endif
  const TBenchCase cases[] = {
      {"date", L"(0?[1-9]|[12]\\d|3[01])/(0?[1-9]|1[0-2])/(19|20)\\d\\d",
       L"(0?[1-9]|[12]\\d|3[01])/(0?[1-9]|1[0-2])/(19|20)\\d\\d", L"28/02/2024"},
      {"ip address", L"([01]?\\d\\d?|2[0-4]\\d|25[0-5])('.'([01]?\\d\\d?|2[0-4]\\d|25[0-5])){3}",
       L"([01]?\\d\\d?|2[0-4]\\d|25[0-5])(\\.([01]?\\d\\d?|2[0-4]\\d|25[0-5])){3}", L"192.168.100.254"},
      {"nested alternation", L"((\\w+|'\"'[^\"]*'\"')(','\\s*(\\d{1,3}|[a-f]+|(x|y)+)){0,4}\\s*';')+",
       L"((\\w+|\"[^\"]*\")(,\\s*(\\d{1,3}|[a-f]+|(x|y)+)){0,4}\\s*;)+", L"alpha, 123, abc, xyxy;\"quoted text\", 7;"},
  };
  FormatSettings().DateSeparator = L'/';
  for (const auto& c : cases) Representative(c);
  ForcedHead();

  String run;
  for (int i = 0; i < 45000; ++i) run += L"a?";
  const TLimitCase limits[] = {
      {"run of 45,000 optional items", run + L"b", String(200, L'a') + L"b"},
      {"optional item in a repeated group x19", L"((a?){1000}){19}", String(200, L'a')},
      {"optional chain of 1000 repeated x30", L"(a{0,1000}){30}", String(1000, L'a')},
      {"199 groups around a{0,1000}, repeated x25", String(199, L'(') + L"a{0,1000}" + String(199, L')') + L"{0,25}",
       String(200, L'a')},
  };
  for (const auto& c : limits) AtTheLimits(c);
  if (GRefused) std::printf("SOME TEXT WAS REFUSED (%d)\n", GRefused);
  return GRefused ? 1 : 0;
}
