#pragma once

#include <QEvent>
#include <QObject>
#include <utility>

#include "GameState.h"
#include "TrueOddsAdvisor.h"

namespace galop::test {

// Hands the advisor its next card the moment a posted result reaches it,
// before the result is handled: the result's job has finished by then, so
// the new card cannot stop it from being posted.
class NewCardOnArrival : public QObject {
 public:
  NewCardOnArrival(TrueOddsAdvisor& advisor, GameState next)
      : advisor_(advisor), next_(std::move(next)) {
    advisor_.installEventFilter(this);
  }
  bool Given() const { return given_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!given_ && watched == &advisor_ && event->type() == QEvent::MetaCall) {
      given_ = true;
      advisor_.OnNewCard(next_);
    }
    return false;
  }

 private:
  TrueOddsAdvisor& advisor_;
  GameState next_;
  bool given_ = false;
};

}  // namespace galop::test
