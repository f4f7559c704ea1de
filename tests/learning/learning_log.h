// A game log for the learning tests: entries set up by hand, log lines
// collected as text.
#pragma once

#include <string>
#include <vector>

#include "board/types.h"
#include "book/learning.h"

struct TestLogEntry {
  int score = 0;
  int depth = 0;
  Move move = NullMove;
  BookInfo book;
};

class TestLog : public LearningLog {
 public:
  unsigned current() const override { return unsigned(entries.size()); }
  int score(unsigned i) const override { return entries.at(i).score; }
  int depth(unsigned i) const override { return entries.at(i).depth; }
  Move move(unsigned i) const override { return entries.at(i).move; }
  BookInfo& bookInfo(unsigned i) override { return entries.at(i).book; }
  void write(const char* text) override { text_ += text; }
  void endLine() override { text_ += '\n'; }
  const std::string& text() const { return text_; }

  // A searched move with its score and depth.
  TestLog& searched(int score, int depth, Move move = NullMove) {
    entries.push_back({score, depth, move, BookInfo{}});
    return *this;
  }
  // A move from the book, found in a position of the given hash.
  TestLog& fromBook(uint64_t hash = 1, int candidates = 1) {
    TestLogEntry e;
    e.book.hash = hash;
    e.book.candidates = candidates;
    entries.push_back(e);
    return *this;
  }

  std::vector<TestLogEntry> entries;

 private:
  std::string text_;
};
