#pragma once

#include "core/srs/SrsStatistics.h"

#include <QWidget>

#include <array>
#include <vector>

class QLabel;

namespace tarvel {

class AppContext;
namespace study {
class StudySession;
}

// A bar chart drawn with QPainter: one stacked bar per label, or with
// points the calibration chart (predicted recall on x, answered recall on y,
// the diagonal for perfect predictions).
class StatChart : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        QString label;
        std::vector<double> parts; // stacked from the bottom
    };

    explicit StatChart(const QString &title, QWidget *parent = nullptr);

    void setBars(const std::vector<Bar> &bars, const std::vector<QColor> &colors);
    // Calibration: (predicted, answered, answers) per bin; bins without
    // answers are left out.
    void setPoints(const std::vector<std::array<double, 3>> &points);
    void setNote(const QString &note);
    // Bars are scaled to this value (0: to the highest bar).
    void setScaleTop(double top) { m_scaleTop = top; }

    const std::vector<Bar> &bars() const { return m_bars; }
    const std::vector<std::array<double, 3>> &points() const { return m_points; }
    const QString &note() const { return m_note; }

    QSize sizeHint() const override { return {320, 180}; }
    QSize minimumSizeHint() const override { return {160, 110}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBars(QPainter &p, const QRect &area);
    void paintPoints(QPainter &p, const QRect &area);

    QString m_title;
    QString m_note;
    std::vector<Bar> m_bars;
    std::vector<QColor> m_colors;
    std::vector<std::array<double, 3>> m_points;
    bool m_calibration = false;
    double m_scaleTop = 0;
};

// The learner's review figures for the loaded book: answers per day, the
// due words of the next 30 days, true against desired retention, the
// calibration of the predictions and the words by stability. Filled in when
// shown and after each answer while shown.
class StatisticsPage : public QWidget {
    Q_OBJECT
public:
    StatisticsPage(AppContext &ctx, study::StudySession &session, QWidget *parent = nullptr);

    // Recomputes every chart from the session's cards and history.
    void refresh();

    StatChart *answersChart() const { return m_answers; }
    StatChart *dueChart() const { return m_due; }
    StatChart *retentionChart() const { return m_retention; }
    StatChart *calibrationChart() const { return m_calibration; }
    StatChart *stabilityChart() const { return m_stability; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void changed();

    AppContext &m_ctx;
    study::StudySession &m_session;
    StatChart *m_answers = nullptr;
    StatChart *m_due = nullptr;
    StatChart *m_retention = nullptr;
    StatChart *m_calibration = nullptr;
    StatChart *m_stability = nullptr;
    QLabel *m_summary = nullptr;
    bool m_stale = true;
};

} // namespace tarvel
