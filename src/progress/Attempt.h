#pragma once

namespace progress {

/// One attempt at a level: open until it is won or lost, then settled for good, so that nothing
/// later in the same attempt (a countdown running out, a car rolling into its bay after the fail
/// panel) can turn a win into a loss or a loss into a win, or pay a win twice.
class Attempt {
 public:
  /// Settles the attempt as won; false, changing nothing, when it was already settled.
  bool win() { return settle(Result::Won); }
  /// Settles the attempt as lost; false, changing nothing, when it was already settled.
  bool lose() { return settle(Result::Lost); }
  /// True until the attempt is won or lost.
  bool open() const { return result_ == Result::Open; }
  bool won() const { return result_ == Result::Won; }
  bool lost() const { return result_ == Result::Lost; }

 private:
  enum class Result { Open, Won, Lost };
  bool settle(Result result) {
    if (result_ != Result::Open) return false;
    result_ = result;
    return true;
  }
  Result result_ = Result::Open;
};

}  // namespace progress
