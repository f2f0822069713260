#pragma once

#include <QString>
#include <QStringList>

#include "domain/StatisticsRules.h"

namespace velmora::domain {

// The Batting screen's rules that need no window: its figures, and the
// checks of a batting line in the order they are made.
class BattingRules {
public:
    // The figures cboStats(0) to cboStats(16), in this order.
    enum Figure { AB, B1, B2, B3, HR, BB, SAC, HBP, OBE, FC, GO, FO, K, Runs, RBI, SB, CS, kFigureCount };

    static constexpr int kInningsLast = 35;  // "00" .. "35"
    static constexpr int kFigureLast = 15;   // "00" .. "15"

    // The column of each figure ("AB" .. "CS") and its label's caption
    // ("Total At Bats" .. "Caught Stealing").
    static const QStringList& columns();
    static const QStringList& captions();

    static const QString kAtBatsMessage;
    static const QString kRbiMessage;
    static const QString kRunsMessage;

    // The texts of the innings list and the seventeen figure lists.
    struct Line {
        QString innings;
        QStringList figures;  // kFigureCount texts, AB first
    };

    // Everything that ends a time at bat: Singles to Strike Outs (figures 1
    // to 12); Total At Bats must equal it.
    static int outcomes(const Line& line);

    // The checks in order: the at bats against their outcomes, and innings
    // played other than "00"; RBIs not fewer than home runs; runs not fewer
    // than home runs. Every failure puts the focus on Total At Bats.
    static StatisticsCheck check(const Line& line);
};

}  // namespace velmora::domain
