/*
 * Draws the review statistics page. StatChart is a QPainter widget that shows either stacked bars
 * or calibration points. StatisticsPage lays out five charts and a summary label, and refresh
 * recomputes them all from the session's events and cards. The session's signals only mark the
 * page stale, refreshing at once when it is visible. showEvent refreshes a stale page, so a hidden
 * page does no work until it is shown.
 */
#include "ui/study/StatisticsPage.h"

#include "core/base/AppContext.h"
#include "core/study/StudySession.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace tarvel {

namespace {

// Again, Hard, Good, Easy.
const std::vector<QColor> kGradeColors = {QColor(0xd9, 0x53, 0x4f), QColor(0xf0, 0xad, 0x4e),
                                          QColor(0x5c, 0xb8, 0x5c), QColor(0x42, 0x8b, 0xca)};
// Single-series charts use this colour for every part.
const std::vector<QColor> kOneColor = {QColor(0x42, 0x8b, 0xca)};
// Stability buckets, in days.
const std::vector<double> kStabilityBounds = {1, 3, 7, 14, 30, 90, 180, 365};
// Used both for the answers chart, which ends today, and for the due forecast, which starts today.
constexpr int kDaysShown = 30;

QString percent(double share)
{
    // A share in 0..1 becomes a percentage with one decimal, e.g. 0.873 gives 87.3%.
    return QString::number(share * 100, 'f', 1) + QLatin1Char('%');
}

} // namespace

// --- Chart ------------------------------------------------------------------

StatChart::StatChart(const QString &title, QWidget *parent) : QWidget(parent), m_title(title)
{
    // Autofill makes the white Window colour paint, so charts stay white with black text whatever
    // the application palette.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

void StatChart::setBars(const std::vector<Bar> &bars, const std::vector<QColor> &colors)
{
    // Switching modes keeps the other mode's data; paintEvent draws whichever mode was set last.
    m_calibration = false;
    m_bars = bars;
    m_colors = colors;
    update();
}

void StatChart::setPoints(const std::vector<std::array<double, 3>> &points)
{
    m_calibration = true;
    m_points = points;
    update();
}

void StatChart::setNote(const QString &note)
{
    m_note = note;
    update();
}

void StatChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    p.setPen(palette().color(QPalette::WindowText));
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    // The title and the note share the top text row, the title flush left and the note flush
    // right.
    p.drawText(QRect(6, 2, width() - 12, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    p.setFont(font());
    if (!m_note.isEmpty())
        p.drawText(QRect(6, 2, width() - 12, fm.height()), Qt::AlignRight | Qt::AlignVCenter, m_note);
    // The plot area leaves 34 px on the left for axis labels and a text row above and below. Both
    // sizes are clamped to at least 10 px, so a tiny widget never gets a negative rectangle.
    const QRect area(34, fm.height() + 8, std::max(10, width() - 44), std::max(10, height() - 2 * fm.height() - 14));
    if (m_calibration)
        paintPoints(p, area);
    else
        paintBars(p, area);
}

void StatChart::paintBars(QPainter &p, const QRect &area)
{
    // The scale is the larger of the fixed top and the tallest stack, so a fixed top of 1 still
    // stretches if a stack exceeds it.
    double top = m_scaleTop;
    for (const Bar &b : m_bars) {
        double sum = 0;
        for (double v : b.parts)
            sum += v;
        top = std::max(top, sum);
    }
    p.setPen(Qt::gray);
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    // With no bars, or only zero stacks, just the axes are drawn, which also avoids dividing by a
    // zero top.
    if (m_bars.empty() || top <= 0)
        return;
    const QFontMetrics fm(font());
    p.drawText(QRect(0, area.top() - fm.height() / 2, area.left() - 4, fm.height()), Qt::AlignRight,
               QString::number(top, 'g', 4));
    const double slot = static_cast<double>(area.width()) / static_cast<double>(m_bars.size());
    // Labels where they fit: every n-th.
    int labelEvery = 1;
    int widest = 0;
    for (const Bar &b : m_bars)
        widest = std::max(widest, fm.horizontalAdvance(b.label));
    // Example: 30 slots of 10 px and a widest label of 30 px give labelEvery 4, the first multiple
    // of 10 not below 34. The count never exceeds the number of bars.
    while (labelEvery * slot < widest + 4 && labelEvery < static_cast<int>(m_bars.size()))
        ++labelEvery;
    for (size_t i = 0; i < m_bars.size(); ++i) {
        const double x = area.left() + slot * static_cast<double>(i);
        double y = area.bottom();
        for (size_t k = 0; k < m_bars[i].parts.size(); ++k) {
            // Each part's height is its share of top, stacked upward by lowering y; each bar fills
            // the middle 80 percent of its slot.
            const double h = m_bars[i].parts[k] / top * area.height();
            // With fewer colours than parts, the colours repeat by index.
            const QColor c = m_colors.empty() ? Qt::darkBlue : m_colors[k % m_colors.size()];
            p.fillRect(QRectF(x + slot * 0.1, y - h, slot * 0.8, h), c);
            y -= h;
        }
        if (static_cast<int>(i) % labelEvery == 0) {
            p.setPen(palette().color(QPalette::WindowText));
            // The label box spans labelEvery slots centred on its bar, giving the label room up to
            // the next labelled bar.
            p.drawText(QRectF(x - slot * (labelEvery - 1) / 2.0, area.bottom() + 2, slot * labelEvery, fm.height()),
                       Qt::AlignHCenter, m_bars[i].label);
        }
    }
}

void StatChart::paintPoints(QPainter &p, const QRect &area)
{
    p.setPen(Qt::gray);
    p.drawRect(area);
    p.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
    // The dashed diagonal marks predicted recall equal to observed recall; both axes run from 0 at
    // the bottom-left to 1.
    p.drawLine(area.bottomLeft(), area.topRight());
    const QFontMetrics fm(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(0, area.bottom() - fm.height() / 2, area.left() - 4, fm.height()), Qt::AlignRight,
               QStringLiteral("0"));
    p.drawText(QRect(0, area.top() - fm.height() / 2, area.left() - 4, fm.height()), Qt::AlignRight,
               QStringLiteral("1"));
    // Starting at 1 keeps the divisor in the radius above zero.
    double most = 1;
    for (const auto &pt : m_points)
        most = std::max(most, pt[2]);
    p.setBrush(kOneColor.front());
    p.setPen(Qt::NoPen);
    for (const auto &pt : m_points) {
        // Points are fractions of the area, with y flipped because screen y grows downward. The
        // radius runs from 3 px up to 8 px for the fullest bin; a bin with a quarter of its
        // answers gets 3 + 5 × 0.5 = 5.5 px.
        const QPointF c(area.left() + pt[0] * area.width(), area.bottom() - pt[1] * area.height());
        // Bins with more answers draw larger.
        const double r = 3 + 5 * std::sqrt(pt[2] / most);
        p.drawEllipse(c, r, r);
    }
}

// --- Page -------------------------------------------------------------------

StatisticsPage::StatisticsPage(AppContext &ctx, study::StudySession &session, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_session(session)
{
    setObjectName(QStringLiteral("TabSheetStatistics"));
    const auto text = [&](const char *code) { return m_ctx.messageText(QString::fromLatin1(code)); };
    m_answers = new StatChart(text("340"));
    m_answers->setObjectName(QStringLiteral("ChartAnswers"));
    m_due = new StatChart(text("341"));
    m_due->setObjectName(QStringLiteral("ChartDue"));
    m_retention = new StatChart(text("342"));
    m_retention->setObjectName(QStringLiteral("ChartRetention"));
    // This chart holds shares, so it is scaled to 1 rather than to its taller bar.
    m_retention->setScaleTop(1);
    m_calibration = new StatChart(text("343"));
    m_calibration->setObjectName(QStringLiteral("ChartCalibration"));
    m_stability = new StatChart(text("344"));
    m_stability->setObjectName(QStringLiteral("ChartStability"));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("LabelStatistics"));
    // The summary spans the top row and four charts fill a 2×2 grid. Retention spans the bottom
    // row at half the stretch of the chart rows.
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_summary, 0, 0, 1, 2);
    grid->addWidget(m_answers, 1, 0);
    grid->addWidget(m_due, 1, 1);
    grid->addWidget(m_calibration, 2, 0);
    grid->addWidget(m_stability, 2, 1);
    grid->addWidget(m_retention, 3, 0, 1, 2);
    grid->setRowStretch(1, 2);
    grid->setRowStretch(2, 2);
    grid->setRowStretch(3, 1);

    // Both signals go through changed, which defers the work while the page is hidden.
    connect(&m_session, &study::StudySession::reviewCounts, this, &StatisticsPage::changed);
    connect(&m_session, &study::StudySession::answered, this, &StatisticsPage::changed);
}

void StatisticsPage::changed()
{
    m_stale = true;
    if (isVisible())
        refresh();
}

void StatisticsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stale)
        refresh();
}

void StatisticsPage::refresh()
{
    m_stale = false;
    const study::ReviewSession &review = m_session.review();
    const std::vector<srs::ReviewEvent> &events = review.events();
    const int today = review.today();

    // Answers of the last 30 days, by grade.
    const auto perDay = srs::answersPerDay(events, review.cards().clock());
    std::vector<StatChart::Bar> answers;
    // Example: with today as day 1000, the bars cover days 971 to 1000. Days without answers keep
    // four zero parts.
    for (int d = today - kDaysShown + 1; d <= today; ++d) {
        StatChart::Bar b{srs::DayClock::date(d).toString(QStringLiteral("M/d")), {0, 0, 0, 0}};
        if (const auto it = perDay.find(d); it != perDay.end())
            b.parts = {double(it->second[0]), double(it->second[1]), double(it->second[2]), double(it->second[3])};
        answers.push_back(b);
    }
    m_answers->setBars(answers, kGradeColors);

    // One bar per forecast entry, its label dated from today onward.
    const std::vector<int> forecast = srs::dueForecast(review.cards(), today, kDaysShown);
    std::vector<StatChart::Bar> due;
    for (size_t i = 0; i < forecast.size(); ++i)
        due.push_back({srs::DayClock::date(today + static_cast<int>(i)).toString(QStringLiteral("M/d")),
                       {double(forecast[i])}});
    m_due->setBars(due, kOneColor);

    const srs::Calibration cal = srs::calibration(events);
    std::vector<std::array<double, 3>> points;
    for (const auto &bin : cal.bins) {
        if (bin.answers > 0)
            points.push_back({bin.meanPredicted, bin.recalled, double(bin.answers)});
    }
    m_calibration->setPoints(points);
    // Without answers the note is empty, so no log loss or RMSE of an empty set is shown.
    m_calibration->setNote(cal.answers > 0 ? QStringLiteral("log loss %1  RMSE %2")
                                                 .arg(QString::number(cal.logLoss, 'f', 3),
                                                      QString::number(cal.rmse, 'f', 3))
                                           : QString());

    const double desired = review.retention();
    // Measured and desired retention as two single-part bars on the fixed 0..1 scale.
    m_retention->setBars({{m_ctx.messageText(QStringLiteral("345")), {cal.retention}},
                          {m_ctx.messageText(QStringLiteral("346")), {desired}}},
                         kOneColor);
    // Without answers the measured share shows as a dash, e.g. "- / 90.0%".
    m_retention->setNote(cal.answers > 0 ? percent(cal.retention) + QStringLiteral(" / ") + percent(desired)
                                         : QStringLiteral("- / ") + percent(desired));

    const std::vector<int> buckets = srs::stabilityBuckets(review.cards(), kStabilityBounds);
    std::vector<StatChart::Bar> stability;
    for (size_t i = 0; i < buckets.size(); ++i) {
        // The last bucket lies beyond the bounds and takes the last bound. With eight bounds,
        // indices 0 to 7 read <1 to <365 and index 8 reads ≥365.
        const QString label = i < kStabilityBounds.size()
                                  ? QStringLiteral("<") + QString::number(kStabilityBounds[i])
                                  : QStringLiteral("≥") + QString::number(kStabilityBounds.back());
        stability.push_back({label, {double(buckets[i])}});
    }
    m_stability->setBars(stability, kOneColor);

    int learned = 0;
    // Learned counts every card that is not new.
    for (const srs::CardState &c : review.cards().cards())
        learned += c.isNew() ? 0 : 1;
    const auto answerCount = std::count_if(events.begin(), events.end(), [](const auto &e) { return e.isAnswer(); });
    m_summary->setText(m_ctx.messageText(QStringLiteral("347"))
                           .arg(learned)
                           .arg(answerCount));
}

} // namespace tarvel
