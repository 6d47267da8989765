/*
 * Builds the study display: a white screen with three stacked plain-text labels for the word, the
 * phonetic and the definition, and a control strip with the display options, the speed and level
 * bars and the answer buttons. Controls and session are bound both ways; while m_showing is set
 * the page is writing the session's values into its own controls, and the handlers do not write
 * them back. Every change to the texts or to their visibility is mirrored into m_mini and sent out
 * through miniTextsChanged. The two panels are placed by hand at a split height that follows the
 * pointer, and clicks on the screen or its labels mark the word or report a double-click.
 */
#include "ui/study/DisplayPage.h"

#include "core/base/AppContext.h"
#include "core/study/DisplayText.h"
#include "core/study/StudyKeys.h"
#include "core/study/StudySession.h"
#include "ui/base/Asker.h"
#include "ui/study/AnswerButtons.h"
#include "ui/base/TrackBar.h"
#include "ui/base/Widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvel {

namespace {

// Offsets of the first label from the screen's top left corner.
constexpr int kLabelLeft = 16;
constexpr int kLabelTop = 16;
constexpr int kDisplayFontSize = 20;

QLabel *makeLabel(const char *name, QWidget *parent)
{
    auto *l = widgets::named(new QLabel(parent), name);
    // Plain text keeps words and definitions from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

DisplayPage::DisplayPage(AppContext &ctx, Asker &asker, study::StudySession &session, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_asker(asker), m_session(session)
{
    setObjectName(QStringLiteral("TabSheet2"));

    m_screen = new QFrame(this);
    m_screen->setObjectName(QStringLiteral("DisplayScreen"));
    m_screen->setAutoFillBackground(true);
    QPalette pal = m_screen->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    m_screen->setPalette(pal);
    m_screen->setContextMenuPolicy(Qt::CustomContextMenu);

    m_standEnu = makeLabel("StandWinEnu", m_screen);
    m_standYinBiao = makeLabel("StandWinYinBiao", m_screen);
    m_standShiYi = makeLabel("StandWinShiYi", m_screen);
    for (QLabel *l : {m_standEnu, m_standYinBiao, m_standShiYi}) {
        QFont f = l->font();
        f.setPointSize(kDisplayFontSize);
        l->setFont(f);
        // Filtered so that clicks on the labels reach this page's eventFilter.
        l->installEventFilter(this);
    }
    // The designed phonetic typeface, with fonts that have the phonetic
    // symbols where it is not installed.
    m_standYinBiao->setFont(appearance::withFamily(m_standYinBiao->font(), QStringLiteral("DFPhonetic")));
    m_screen->installEventFilter(this);

    auto *control = new QWidget(this);
    control->setObjectName(QStringLiteral("DisplayControl"));
    m_hideEnu = widgets::named(new QCheckBox(QStringLiteral(u"显示单词")), "HideWinEnu");
    m_hideYinbiao = widgets::named(new QCheckBox(QStringLiteral(u"显示音标")), "HideYinbiao");
    m_hideShiYi = widgets::named(new QCheckBox(QStringLiteral(u"显示释义")), "HideShiYi");
    m_capEnu = widgets::named(new QCheckBox(QStringLiteral(u"大写单词")), "CapWinEnu");
    m_fayin = widgets::named(new QCheckBox(QStringLiteral(u"发音")), "blnFayin");
    m_huanChu = widgets::named(new QCheckBox(QStringLiteral(u"释义缓出")), "blnHuanChu");
    // These start checked; showOptions then sets them from the session.
    for (QCheckBox *c : {m_hideEnu, m_hideYinbiao, m_hideShiYi})
        c->setChecked(true);
    m_speed = new TrackBar;
    m_speed->setObjectName(QStringLiteral("TrackBarSpeed"));
    m_level = new TrackBar;
    m_level->setObjectName(QStringLiteral("TrackBarLevel"));
    m_level->setRange(study::kLevelMin, study::kLevelMax);
    m_level->setPageStep(1);
    m_level->setTickInterval(1);
    auto *speedLabel = new QLabel(QStringLiteral(u"浏览速度"));
    speedLabel->setObjectName(QStringLiteral("LabelSpeedB"));
    auto *levelLabel = new QLabel(QStringLiteral(u"设定级别"));
    levelLabel->setObjectName(QStringLiteral("LabelSetLevel"));
    auto *grid = new QGridLayout(control);
    grid->addWidget(m_hideEnu, 0, 0);
    grid->addWidget(m_hideYinbiao, 0, 1);
    grid->addWidget(m_hideShiYi, 0, 2);
    grid->addWidget(m_capEnu, 1, 0);
    grid->addWidget(m_fayin, 1, 1);
    grid->addWidget(m_huanChu, 1, 2);
    grid->addWidget(speedLabel, 0, 3);
    grid->addWidget(m_speed, 0, 4);
    grid->addWidget(levelLabel, 1, 3);
    grid->addWidget(m_level, 1, 4);
    // The full-size answer buttons take the strip's third row across all five columns.
    grid->addWidget(new AnswerButtons(m_session, m_asker, false, control), 2, 0, 1, 5);
    grid->setColumnStretch(4, 1);

    // The two panels are placed by the split, not by a layout: a layout
    // would make the page grow whenever the strip gets less than it asks for.
    m_control = control;
    layoutPanels();
    // The split follows the pointer.
    m_screen->setMouseTracking(true);
    m_control->setMouseTracking(true);
    m_control->installEventFilter(this);

    m_definitionDelay = new QTimer(this);
    m_definitionDelay->setObjectName(QStringLiteral("Timer_HuanChu"));
    connect(m_definitionDelay, &QTimer::timeout, this, [this] { showDelayedDefinition(); });

    // The order matters: the blank texts size the labels, stackLabels uses those heights, and only
    // then are the controls set from the session.
    showBlank();
    stackLabels();
    showOptions();
    showSpeed();
    setLevelByProgram(m_session.shownLevel());

    // The learner's changes go into the session.
    connect(m_level, &QSlider::valueChanged, this, [this](int v) {
        if (!m_showing)
            m_session.setShownLevel(v);
    });
    connect(m_speed, &QSlider::valueChanged, this, [this](int v) {
        if (m_showing)
            return;
        study::StudyPlan p = m_session.plan();
        p.speed = v;
        m_session.setPlan(p);
    });
    // Each box is paired with the option field it sets; a toggle copies the session's options,
    // changes that one field and stores the copy.
    const std::pair<QCheckBox *, bool study::DisplayOptions::*> options[] = {
        {m_hideEnu, &study::DisplayOptions::showWord},       {m_hideYinbiao, &study::DisplayOptions::showPhonetic},
        {m_hideShiYi, &study::DisplayOptions::showDefinition}, {m_capEnu, &study::DisplayOptions::capitals},
        {m_fayin, &study::DisplayOptions::speak},            {m_huanChu, &study::DisplayOptions::delayedDefinition}};
    for (const auto &[box, option] : options) {
        connect(box, &QCheckBox::toggled, this, [this, member = option](bool on) {
            if (m_showing)
                return;
            study::DisplayOptions o = m_session.displayOptions();
            o.*member = on;
            m_session.setDisplayOptions(o);
        });
    }

    // The session's changes are shown.
    connect(&m_session, &study::StudySession::wordShown, this, &DisplayPage::showWord);
    connect(&m_session, &study::StudySession::levelShown, this, &DisplayPage::setLevelByProgram);
    connect(&m_session, &study::StudySession::displayOptionsChanged, this, &DisplayPage::showOptions);
    connect(&m_session, &study::StudySession::planChanged, this, &DisplayPage::showSpeed);
    connect(&m_session, &study::StudySession::boundsChanged, this, &DisplayPage::showSpeed);
    connect(&m_session, &study::StudySession::answerAwaited, this, &DisplayPage::holdDefinition);
}

void DisplayPage::holdDefinition(bool hold)
{
    // Recall mode: the definition waits for the learner's answer, then shows
    // as the options say.
    const bool held = m_holding;
    m_holding = hold;
    // Nothing changes when the answer was neither awaited before nor awaited now.
    if (!hold && !held)
        return;
    if (hold) {
        // Stopping the delay timer keeps a pending delayed definition from appearing during the
        // hold.
        m_definitionDelay->stop();
        m_standShiYi->hide();
        m_mini.definitionShown = false;
    } else if (m_hideShiYi->isChecked()) {
        m_standShiYi->show();
        m_mini.definitionShown = true;
    }
    Q_EMIT miniTextsChanged(m_mini);
}

void DisplayPage::showWord(const study::ShownWord &shown)
{
    // Only a Step applies the show options and starts the delay. For other causes the phonetic and
    // definition labels end up visible whatever the boxes say, because writeRowTexts shows them.
    if (shown.cause == study::ShownWord::Cause::Cleared) {
        showBlank();
        return;
    }
    writeRowTexts(shown.word, shown.phonetic, shown.definition);
    if (shown.cause == study::ShownWord::Cause::Step)
        applyShowOptions(m_session.plan().speed);
}

void DisplayPage::showOptions()
{
    // The rollback sets m_showing for this scope and restores the previous value afterwards, so
    // nested calls leave it set.
    const QScopedValueRollback<bool> showing(m_showing, true);
    const study::DisplayOptions &o = m_session.displayOptions();
    m_hideEnu->setChecked(o.showWord);
    m_hideYinbiao->setChecked(o.showPhonetic);
    m_hideShiYi->setChecked(o.showDefinition);
    m_capEnu->setChecked(o.capitals);
    m_fayin->setChecked(o.speak);
    m_huanChu->setChecked(o.delayedDefinition);
}

void DisplayPage::showSpeed()
{
    // The plan's speed, within the plan's bounds.
    const QScopedValueRollback<bool> showing(m_showing, true);
    const study::PlanRange &range = m_session.bounds().speed;
    // The range is set before the value so that the plan's speed is not clamped to the old range.
    m_speed->setRange(range.minimum, range.maximum);
    m_speed->setFrequency(range.step);
    m_speed->setSingleStep(range.step);
    m_speed->setValue(m_session.plan().speed);
}

QString DisplayPage::wordText() const
{
    return m_standEnu->text();
}

QString DisplayPage::definitionText() const
{
    return m_standShiYi->text();
}

QFont DisplayPage::phoneticFont() const
{
    return m_standYinBiao->font();
}

void DisplayPage::showBlank()
{
    // Blank texts give the labels their width before the first word.
    writeTexts(QString(25, QLatin1Char(' ')), QString(26, QLatin1Char(' ')), QString(39, QLatin1Char(' ')));
}

void DisplayPage::setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

void DisplayPage::stackLabels()
{
    m_standEnu->move(kLabelLeft, kLabelTop);
    m_standYinBiao->move(kLabelLeft, m_standEnu->y() + m_standEnu->height());
    // The definition leaves a gap of one phonetic height: with the word at 16 and 30 high, the
    // phonetic sits at 46, and if it is 28 high the definition goes to 46 + 56 = 102.
    m_standShiYi->move(kLabelLeft, m_standYinBiao->y() + 2 * m_standYinBiao->height());
}

// Raw texts with no formatting. The shown flags in m_mini are left as they are.
void DisplayPage::writeTexts(const QString &english, const QString &phonetic, const QString &definition)
{
    setLabelText(m_standEnu, english);
    setLabelText(m_standYinBiao, phonetic);
    setLabelText(m_standShiYi, definition);
    m_mini.word = english;
    m_mini.phonetic = phonetic;
    m_mini.definition = definition;
    Q_EMIT miniTextsChanged(m_mini);
}

void DisplayPage::writeRowTexts(const QString &word, const QString &phonetic, const QString &definition)
{
    setLabelText(m_standEnu, study::displayWordText(word));
    m_mini.word = study::miniWordText(word);

    m_mini.phonetic = study::phoneticText(phonetic);
    m_standYinBiao->show();
    setLabelText(m_standYinBiao, m_mini.phonetic);

    // A definition as wide as the panel is kept on one line with room after it.
    m_standShiYi->hide();
    m_standShiYi->setWordWrap(false);
    setLabelText(m_standShiYi, definition);
    wrapWideLabels();
    // wrapWideLabels has just switched wrapping on only if the unwrapped text reached the screen's
    // edge; wrapping is then switched off again and that outcome only chooses which form of the
    // definition text is built.
    if (m_standShiYi->wordWrap()) {
        m_standShiYi->setWordWrap(false);
        setLabelText(m_standShiYi, study::displayDefinitionText(definition, true));
    } else {
        setLabelText(m_standShiYi, study::displayDefinitionText(definition, false));
    }
    m_standShiYi->show();
    m_mini.definition = study::miniDefinitionText(definition);
    Q_EMIT miniTextsChanged(m_mini);
}

void DisplayPage::wrapWideLabels()
{
    // A label wraps when its right edge reaches the screen's width: at x 16 with width 600 on a
    // 600-wide screen, 616 ≥ 600, so it wraps.
    for (QLabel *l : {m_standEnu, m_standShiYi, m_standYinBiao})
        l->setWordWrap(l->x() + l->width() >= m_screen->width());
}

void DisplayPage::applyShowOptions(int speed)
{
    m_standEnu->setVisible(m_hideEnu->isChecked());
    m_mini.wordShown = m_hideEnu->isChecked();
    m_standYinBiao->setVisible(m_hideYinbiao->isChecked());
    m_mini.phoneticShown = m_hideYinbiao->isChecked();
    m_standShiYi->setVisible(m_hideShiYi->isChecked());
    m_mini.definitionShown = m_hideShiYi->isChecked();
    if (m_capEnu->isChecked()) {
        // Upper-cases the text already formatted in the label, together with the mini word.
        setLabelText(m_standEnu, m_standEnu->text().toUpper());
        m_mini.word = m_mini.word.toUpper();
    }
    if (m_huanChu->isChecked()) {
        m_standShiYi->hide();
        m_mini.definitionShown = false;
        // Half the plan's speed is the timer's interval in milliseconds, so a speed of 2000 shows
        // the definition after 1000 ms.
        m_definitionDelay->setInterval(speed / 2);
        m_definitionDelay->start();
    }
    Q_EMIT miniTextsChanged(m_mini);
}

void DisplayPage::showDelayedDefinition()
{
    m_standShiYi->show();
    m_mini.definitionShown = true;
    // This is the only place that sets definitionAtBottom.
    m_mini.definitionAtBottom = true;
    // Stopping turns the repeating timer into a single delay.
    m_definitionDelay->stop();
    Q_EMIT miniTextsChanged(m_mini);
}

void DisplayPage::toggleLargeFont()
{
    const IniFile &setup = m_ctx.setupIni();
    const std::pair<QLabel *, const IniKey<int> &> labels[] = {{m_standEnu, keys::kStandEnuFontSize},
                                                               {m_standShiYi, keys::kStandShiyiFontSize}};
    for (const auto &[label, key] : labels) {
        QFont f = label->font();
        // Each call adds 10 points while the label is narrower than the screen, so 20 becomes 30
        // and then 40; once it reaches the screen's width, the size from the setup file comes
        // back, at least 1.
        if (label->width() < m_screen->width())
            f.setPointSize(f.pointSize() + 10);
        else
            f.setPointSize(std::max(1, key.read(setup)));
        label->setFont(f);
        label->adjustSize();
    }
    // The labels are restacked only while the definition's bottom still fits within the screen.
    if (m_standShiYi->y() + m_standShiYi->height() <= m_screen->height()) {
        m_standYinBiao->move(m_standYinBiao->x(), m_standEnu->y() + m_standEnu->height());
        m_standShiYi->move(m_standShiYi->x(), m_standYinBiao->y() + 2 * m_standYinBiao->height());
    }
}

void DisplayPage::setDisplayHeight(int height)
{
    // A negative height is taken as 0.
    m_displayHeight = std::max(0, height);
    layoutPanels();
}

void DisplayPage::layoutPanels()
{
    const int h = height();
    // A negative split means six sevenths of the page: for a 700-high page that is 600, leaving
    // 100 for the strip. Any split is clamped to the page's height.
    const int display = std::clamp(m_displayHeight < 0 ? h / 7 * 6 : m_displayHeight, 0, h);
    m_screen->setGeometry(0, 0, width(), display);
    // A strip smaller than its controls is cut at the page's bottom rather
    // than squeezed.
    const int strip = std::max(h - display, m_control->minimumSizeHint().height());
    m_control->setGeometry(0, display, width(), strip);
}

void DisplayPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize throws away a split set by the pointer and goes back to six sevenths.
    m_displayHeight = height() / 7 * 6;
    layoutPanels();
}

void DisplayPage::pointerOverControls()
{
    // The guard stops re-entry, since more moves can arrive while the nested loop runs.
    if (m_waitingOverControls)
        return;
    const QScopedValueRollback<bool> waiting(m_waitingOverControls, true);
    // The strip's controls are not covered at once by a pointer that only
    // passes over them on its way.
    QEventLoop loop;
    // The nested loop handles other events during the 5 ms wait before the split goes back to six
    // sevenths.
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
    setDisplayHeight(height() / 7 * 6);
}

// What the page asks of the window stays the same whatever the split.
QSize DisplayPage::minimumSizeHint() const
{
    // 120 pixels of screen above the strip's own minimum.
    return {m_control->minimumSizeHint().width(), 120 + m_control->minimumSizeHint().height()};
}

QSize DisplayPage::sizeHint() const
{
    const QSize strip = m_control->sizeHint();
    // Seven strip heights, which leaves about six for the screen at the default split.
    return {strip.width(), strip.height() * 7};
}

void DisplayPage::applyAppearance(const appearance::DisplayAppearance &a)
{
    appearance::setBackground(m_screen, a.screen);
    appearance::setBackground(m_control, a.control);
    appearance::applyText(m_standEnu, a.word);
    appearance::applyText(m_standYinBiao, a.phonetic);
    appearance::applyText(m_standShiYi, a.definition);
    // Restacked because the new fonts can change the labels' heights.
    stackLabels();
}

appearance::DisplayAppearance DisplayPage::currentAppearance() const
{
    return {appearance::textOf(m_standEnu),          appearance::textOf(m_standYinBiao),
            appearance::textOf(m_standShiYi),        appearance::backgroundOf(m_screen),
            appearance::backgroundOf(m_control)};
}

void DisplayPage::setLevelByProgram(int level)
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    m_level->setValue(level);
}

bool DisplayPage::eventFilter(QObject *watched, QEvent *event)
{
    // The panels keep their pointer moves: the page under them would report
    // the position again in its own coordinates.
    if (event->type() == QEvent::MouseMove && watched == m_control) {
        pointerOverControls();
        return true;
    }
    if (event->type() == QEvent::MouseMove && watched == m_screen) {
        // A move over the screen sets its height to the page's height less m_controlStripHeight
        // and reports the position in the screen's coordinates.
        setDisplayHeight(height() - m_controlStripHeight);
        Q_EMIT pointerMoved(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    }
    if (event->type() == QEvent::ContextMenu && watched == m_screen) {
        // The global position is sent so that a menu can be opened at the pointer; the event is
        // consumed.
        Q_EMIT contextMenuRequested(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    const bool ours = watched == m_screen || watched == m_standEnu || watched == m_standYinBiao
                      || watched == m_standShiYi;
    if (!ours)
        return QWidget::eventFilter(watched, event);
    // A label passes the mouse events it does not use on to the display
    // panel under it: each event is handled once, where it first arrives,
    // and goes no further.
    if (event->type() == QEvent::MouseButtonPress) {
        // A new click; a double-click arrives instead of a second press.
        m_doubleClicked = false;
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        auto *w = static_cast<QWidget *>(watched);
        if (me->button() != Qt::LeftButton)
            return QWidget::eventFilter(watched, event);
        // The release that ends a double-click is not a click of its own.
        const bool endsDoubleClick = m_doubleClicked;
        m_doubleClicked = false;
        // Only a left release inside the widget that received it counts as a click and marks the
        // word.
        if (!endsDoubleClick && w->rect().contains(me->position().toPoint()))
            m_asker.guarded(this, [this] { m_session.mark(); });
        event->accept();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return QWidget::eventFilter(watched, event);
        m_doubleClicked = true;
        Q_EMIT doubleClicked();
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvel
