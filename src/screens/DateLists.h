#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace velmora::screens {

// A date typed as a four-digit year and chosen from a month list and a day
// list (the Roster screen's birth date, the Schedule screen's game date):
//  - every key typed in the year box opens the month list with nothing
//    chosen, so that the month is chosen again for the new year;
//  - choosing a month opens the day list and fills it with that month's
//    days for the typed year (the screen's days rule);
//  - in the month list, Enter moves on to the day list when it is open;
//    Enter while it is closed, and every other key, moves on to afterDate
//    (a letter still picks its month first).
// Make it after the year box's digit rule, so that it sees each key first.
class DateLists : public QObject {
    Q_OBJECT
public:
    // The day entries of a month ("Jan" .. "Dec") for a year as typed.
    using DaysRule = std::function<QStringList(const QString& month, const QString& yearText)>;

    DateLists(QLineEdit* year, QComboBox* month, QComboBox* day, QWidget* afterDate, DaysRule days,
              QObject* parent);

    // Opens the day list and fills it for the chosen month and the typed
    // year, with nothing chosen. Choosing a month does this; a screen that
    // loads a stored date calls it between the month and the day.
    void fillDays();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* m_year;
    QComboBox* m_month;
    QComboBox* m_day;
    QWidget* m_afterDate;
    DaysRule m_days;
    bool m_forwarding = false;
};

}  // namespace velmora::screens
