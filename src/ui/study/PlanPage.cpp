/*
 * Shows the study session's plan in a page of controls and sends each change the learner makes
 * back into the session. Changes from the controls pass through edit(), which copies the session's
 * plan, alters the copy and hands it to setPlan. The session's planChanged and boundsChanged bring
 * its values back through showPlan and showBounds. While those run, m_showing is set so that the
 * controls' own change signals write nothing. savePlan and loadPlan move the plan between the
 * session and the plan file, and placeDisplayTimes keeps the pass-count box inside the gap of its
 * radio button's caption.
 */
#include "ui/study/PlanPage.h"

#include "core/base/AppContext.h"
#include "core/base/IniFile.h"
#include "core/study/BookSession.h"
#include "core/study/StudySession.h"
#include "core/speech/SpeechKeys.h"
#include "core/words/WordBook.h"
#include "core/words/WordKeys.h"
#include "ui/base/Asker.h"
#include "ui/base/SpinEdit.h"
#include "ui/base/TrackBar.h"
#include "ui/base/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace tarvel {

using widgets::named;

namespace {

// Checks one of two radio buttons of a pair.
void setPair(QRadioButton *on, QRadioButton *off, bool value)
{
    (value ? on : off)->setChecked(true);
}

} // namespace

// The controls are filled from the session before connectControls runs, so setting their first
// values reaches no handler. Afterwards the two session signals keep the page in step with changes
// made anywhere else.
PlanPage::PlanPage(AppContext &ctx, Asker &asker, study::StudySession &session, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_asker(asker), m_session(session)
{
    setObjectName(QStringLiteral("TabSheet1"));
    buildControls();
    showBounds();
    showPlan();
    connectControls();
    connect(&m_session, &study::StudySession::planChanged, this, &PlanPage::showPlan);
    connect(&m_session, &study::StudySession::boundsChanged, this, &PlanPage::showBounds);
}

// Radio buttons exclude each other per parent widget once the layouts reparent them into their
// group box. So the four order buttons form one set, m_tts and m_noVoice another, and m_tv and
// m_mv a third inside m_groupTts.
void PlanPage::buildControls()
{
    // Book, level filter and order.
    auto *dics = named(new QGroupBox(QStringLiteral(u"选择字典")), "GroupBoxDics");
    m_bookChooser = named(new QComboBox, "choosedic");
    m_bookChooser->setEditable(true);
    // A typed book name is not added to the list. Only textActivated and textEdited act on it.
    m_bookChooser->setInsertPolicy(QComboBox::NoInsert);
    m_bookChooser->setMinimumContentsLength(16);
    m_wordLevel = named(new QComboBox, "WordLevel");
    m_wordLevel->setEditable(true);
    // A level typed and entered joins the list in sorted place.
    m_wordLevel->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_defaultOrder = named(new QRadioButton(QStringLiteral(u"默认顺序")), "blnDefaultOrder");
    m_decOrder = named(new QRadioButton(QStringLiteral(u"逆序")), "blnDecOrder");
    m_randomOrder = named(new QRadioButton(QStringLiteral(u"随机顺序")), "blnRandomOrder");
    auto *dicsLayout = new QGridLayout(dics);
    dicsLayout->addWidget(named(new QLabel(QStringLiteral(u"选择字典")), "LabelChDic"), 0, 0);
    dicsLayout->addWidget(m_bookChooser, 0, 1, 1, 2);
    dicsLayout->addWidget(named(new QLabel(QStringLiteral(u"筛选单词级别")), "LabelLevel"), 1, 0);
    dicsLayout->addWidget(m_wordLevel, 1, 1, 1, 2);
    dicsLayout->addWidget(m_defaultOrder, 2, 0);
    dicsLayout->addWidget(m_decOrder, 2, 1);
    dicsLayout->addWidget(m_randomOrder, 2, 2);
    m_dueFirst = named(new QRadioButton(QStringLiteral(u"到期优先")), "blnDueFirst");
    dicsLayout->addWidget(m_dueFirst, 3, 0);

    // Quantity.
    auto *nums = named(new QGroupBox(QStringLiteral(u"数量")), "GroupBoxNums");
    m_allScope = named(new QRadioButton(QStringLiteral(u"全部复习")), "blnAllScope");
    m_defNums = named(new QRadioButton(QStringLiteral(u"自定义数量")), "RadioButtonDefNums");
    // This only decides which of the pair starts checked; showPlan sets the pair from the plan.
    m_defNums->setChecked(true);
    m_end01 = named(new TrackBar, "End01");
    m_spinEnd = named(new SpinEdit, "SpinEdit_End");
    auto *numsLayout = new QGridLayout(nums);
    numsLayout->addWidget(m_allScope, 0, 0);
    numsLayout->addWidget(m_defNums, 0, 1);
    numsLayout->addWidget(m_end01, 1, 0);
    numsLayout->addWidget(m_spinEnd, 1, 1);
    // Due-first order's new words a day, and the recall probability at which
    // words come back.
    m_newWords = named(new QSpinBox, "SpinEditNewWords");
    // The range is fixed here. Unlike the sliders and their spin boxes, showBounds does not change
    // it.
    m_newWords->setRange(0, 9999);
    m_retention = named(new QSpinBox, "SpinEditRetention");
    m_retention->setRange(keys::kRetentionMin, keys::kRetentionMax);
    m_retention->setSuffix(QStringLiteral("%"));
    numsLayout->addWidget(named(new QLabel(QStringLiteral(u"每日新词")), "LabelNewWords"), 2, 0);
    numsLayout->addWidget(m_newWords, 2, 1);
    numsLayout->addWidget(named(new QLabel(QStringLiteral(u"目标记忆率")), "LabelRetention"), 3, 0);
    numsLayout->addWidget(m_retention, 3, 1);

    // Start position and speed.
    auto *posSpd = named(new QGroupBox(QStringLiteral(u"位置和速度")), "GroupBoxPosSpd");
    auto *strPos = named(new QRadioButton(QStringLiteral(u"开始位置")), "RadioButtonStrPos");
    strPos->setChecked(true);
    auto *bookmark = named(new QRadioButton(QStringLiteral(u"书签")), "RadioButtonBookmark");
    auto *bookmarks = named(new QComboBox, "ComboBoxBookmark");
    m_startPos = named(new TrackBar, "start_Pos");
    m_spinStart = named(new SpinEdit, "SpinEdit_start_Pos");
    m_speed = named(new TrackBar, "Speed");
    m_spinSpeed = named(new SpinEdit, "SpinEdit_Speed");
    m_spinSpeed->setSuffix(QStringLiteral(" ms"));
    auto *posLayout = new QGridLayout(posSpd);
    posLayout->addWidget(strPos, 0, 0);
    posLayout->addWidget(m_startPos, 0, 1);
    posLayout->addWidget(m_spinStart, 0, 2);
    posLayout->addWidget(bookmark, 1, 0);
    posLayout->addWidget(bookmarks, 1, 1, 1, 2);
    posLayout->addWidget(named(new QLabel(QStringLiteral(u"浏览速度")), "LabelSpeed"), 2, 0);
    posLayout->addWidget(m_speed, 2, 1);
    posLayout->addWidget(m_spinSpeed, 2, 2);
    posLayout->setColumnStretch(1, 1);

    // Voice.
    auto *voice = named(new QGroupBox(QStringLiteral(u"发音")), "GroupBoxVoice");
    m_tts = named(new QRadioButton(QStringLiteral(u"发音")), "blnTTS");
    m_noVoice = named(new QRadioButton(QStringLiteral(u"静音")), "RadioButtonNoVoice");
    m_noVoice->setChecked(true);
    m_groupTts = named(new QGroupBox, "GroupBox_TTS");
    m_tv = named(new QRadioButton(QStringLiteral(u"优先真人发音")), "Bln_TV");
    m_mv = named(new QRadioButton(QStringLiteral(u"机器合成发音")), "bln_MV");
    m_mv->setChecked(true);
    m_ttsTimes = named(new QComboBox, "TTSTimes");
    m_ttsTimes->setEditable(true);
    m_ttsTimes->setInsertPolicy(QComboBox::NoInsert);
    auto *ttsLayout = new QGridLayout(m_groupTts);
    ttsLayout->addWidget(m_tv, 0, 0, 1, 2);
    ttsLayout->addWidget(m_mv, 1, 0, 1, 2);
    ttsLayout->addWidget(named(new QLabel(QStringLiteral(u"发音次数")), "LabelVoiNum"), 2, 0);
    ttsLayout->addWidget(m_ttsTimes, 2, 1);
    // The speech options stay greyed out until showPlan sees a plan with tts set.
    m_groupTts->setEnabled(false);
    auto *voiceLayout = new QGridLayout(voice);
    voiceLayout->addWidget(m_tts, 0, 0);
    voiceLayout->addWidget(m_noVoice, 0, 1);
    voiceLayout->addWidget(m_groupTts, 1, 0, 1, 2);

    // Mode and what is shown.
    auto *mode = named(new QGroupBox(QStringLiteral(u"模式")), "GroupBoxMode");
    m_modeFirst = named(new QRadioButton(QStringLiteral(u"单词初记")), "RadioButtonFirst");
    m_modeSecond = named(new QRadioButton(QStringLiteral(u"强化记忆")), "RadioButtonSecond");
    m_modeDef = named(new QRadioButton(QStringLiteral(u"自由指定")), "RadioButtonDef");
    m_modeDef->setChecked(true);
    m_hideEng = named(new QCheckBox(QStringLiteral(u"显示单词")), "blnHideEng");
    m_hideYinBiao = named(new QCheckBox(QStringLiteral(u"显示音标")), "blnHideYinBiao");
    m_hideShiyi = named(new QCheckBox(QStringLiteral(u"显示释义")), "blnHideShiyi");
    m_huanChu = named(new QCheckBox(QStringLiteral(u"释义缓出")), "blnShiYiHuanChu");
    for (QCheckBox *c : {m_hideEng, m_hideYinBiao, m_hideShiyi})
        c->setChecked(true);
    auto *modeLayout = new QGridLayout(mode);
    modeLayout->addWidget(m_modeFirst, 0, 0);
    modeLayout->addWidget(m_modeSecond, 0, 1);
    modeLayout->addWidget(m_modeDef, 0, 2);
    modeLayout->addWidget(m_hideEng, 1, 0);
    modeLayout->addWidget(m_hideYinBiao, 1, 1);
    modeLayout->addWidget(m_hideShiyi, 1, 2);
    modeLayout->addWidget(m_huanChu, 2, 0);
    // Recall mode: each word is answered before its definition shows.
    m_recallMode = named(new QCheckBox(QStringLiteral(u"回忆模式")), "blnRecallMode");
    modeLayout->addWidget(m_recallMode, 2, 1);

    // Loop mode: the pass count sits in the gap of the radio button's caption.
    auto *replay = named(new QGroupBox(QStringLiteral(u"循环")), "GroupBoxReplay");
    m_autoReplay = named(new QRadioButton(QStringLiteral(u"自动循环")), "blnAutoReplay");
    // The run of blanks in this caption is the gap that placeDisplayTimes looks for. A caption
    // without such a run puts the box after the text.
    m_replayAfter = named(new QRadioButton(QStringLiteral(u"循环              次后，继续浏览")), "RadioButtonReplayAfter");
    m_replayAfter->setChecked(true);
    // As a child of the radio button, the box takes its geometry in the button's own coordinates.
    m_spinDisplayTimes = named(new SpinEdit(m_replayAfter), "SpinEdit_DisplayTimes");
    // The language file may change the caption: the box follows its gap.
    m_replayAfter->installEventFilter(this);
    placeDisplayTimes();
    m_spinDisplayTimes->setValue(1);
    auto *replayLayout = new QVBoxLayout(replay);
    replayLayout->addWidget(m_autoReplay);
    replayLayout->addWidget(m_replayAfter);

    m_run = named(new QPushButton(QStringLiteral(u"执行")), "ButtonRun");
    m_apply = named(new QPushButton(QStringLiteral(u"应用")), "ButtonCancel");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_run);
    buttons->addWidget(m_apply);

    // Row 4 is empty and takes all spare height, so the groups stay packed at the top of the page.
    auto *grid = new QGridLayout(this);
    grid->addWidget(dics, 0, 0);
    grid->addWidget(nums, 0, 1);
    grid->addWidget(posSpd, 1, 0, 1, 2);
    grid->addWidget(voice, 2, 0);
    grid->addWidget(mode, 2, 1);
    grid->addWidget(replay, 3, 0);
    grid->addLayout(buttons, 3, 1);
    grid->setRowStretch(4, 1);
}

void PlanPage::connectControls()
{
    // Only the learner's changes go into the session: the controls' own
    // signals while they show the session are no changes.
    const auto onToggle = [this](QAbstractButton *button, auto change) {
        connect(button, &QAbstractButton::toggled, this, [this, change](bool on) {
            if (!m_showing)
                edit([&](study::StudyPlan &p) { change(p, on); });
        });
    };
    const auto onValue = [this](auto *control, auto change) {
        // The signal is taken from the control's own type, so one helper serves QSpinBox, TrackBar
        // and SpinEdit alike.
        connect(control, &std::remove_pointer_t<decltype(control)>::valueChanged, this,
                [this, change](int v) {
                    if (!m_showing)
                        edit([&](study::StudyPlan &p) { change(p, v); });
                });
    };
    const auto onText = [this](QComboBox *box, auto change) {
        connect(box, &QComboBox::currentTextChanged, this, [this, change](const QString &text) {
            if (!m_showing)
                edit([&](study::StudyPlan &p) { change(p, text); });
        });
    };
    const auto orderButton = [&](QRadioButton *button, study::Order order) {
        onToggle(button, [order](study::StudyPlan &p, bool on) {
            // A switch between radio buttons also toggles the old button off. Only the button
            // turning on writes the order, so the off signal cannot overwrite it.
            if (on)
                p.order = static_cast<int>(order);
        });
    };
    orderButton(m_defaultOrder, study::Order::Default);
    orderButton(m_decOrder, study::Order::Reverse);
    orderButton(m_randomOrder, study::Order::Random);
    orderButton(m_dueFirst, study::Order::DueFirst);
    onToggle(m_recallMode, [](study::StudyPlan &p, bool on) { p.recallMode = on; });
    onValue(m_newWords, [](study::StudyPlan &p, int v) { p.newWords = v; });
    onValue(m_retention, [](study::StudyPlan &p, int v) { p.retention = v; });
    onText(m_wordLevel, [](study::StudyPlan &p, const QString &t) { p.wordLevel = t; });
    // One button of each pair carries the whole value: m_defNums, m_noVoice, m_mv and
    // m_replayAfter have no handler of their own. Their checking is the partner's toggle to false.
    onToggle(m_allScope, [](study::StudyPlan &p, bool on) { p.allScope = on; });
    // Slider and spin box both write end01. The value then returns through showPlan, which moves
    // the other one under m_showing. The same holds for from01 and speed.
    onValue(m_end01, [](study::StudyPlan &p, int v) { p.end01 = v; });
    onValue(m_spinEnd, [](study::StudyPlan &p, int v) { p.end01 = v; });
    onValue(m_startPos, [](study::StudyPlan &p, int v) { p.from01 = v; });
    onValue(m_spinStart, [](study::StudyPlan &p, int v) { p.from01 = v; });
    onValue(m_speed, [](study::StudyPlan &p, int v) { p.speed = v; });
    onValue(m_spinSpeed, [](study::StudyPlan &p, int v) { p.speed = v; });
    onToggle(m_tts, [](study::StudyPlan &p, bool on) { p.tts = on; });
    onToggle(m_tv, [](study::StudyPlan &p, bool on) { p.ttsType = on; });
    onText(m_ttsTimes, [](study::StudyPlan &p, const QString &t) { p.ttsTimes = t; });
    onToggle(m_hideEng, [](study::StudyPlan &p, bool on) { p.hideEng = on; });
    onToggle(m_hideYinBiao, [](study::StudyPlan &p, bool on) { p.hideYinBiao = on; });
    onToggle(m_hideShiyi, [](study::StudyPlan &p, bool on) { p.hideShiyi = on; });
    onToggle(m_huanChu, [](study::StudyPlan &p, bool on) { p.shiYiHuanChu = on; });
    onToggle(m_autoReplay, [](study::StudyPlan &p, bool on) { p.autoReplay = on; });
    onValue(m_spinDisplayTimes, [](study::StudyPlan &p, int v) { p.displayTimes = v; });
    // The three modes set what is shown: first sight shows everything, the
    // second the word and its phonetic, the free mode what the plan file holds.
    onToggle(m_modeFirst, [](study::StudyPlan &p, bool on) {
        if (on) {
            p.hideEng = p.hideYinBiao = p.hideShiyi = true;
            p.shiYiHuanChu = false;
        }
    });
    onToggle(m_modeSecond, [](study::StudyPlan &p, bool on) {
        if (on) {
            p.hideEng = p.hideYinBiao = true;
            p.hideShiyi = false;
            p.shiYiHuanChu = false;
        }
    });
    onToggle(m_modeDef, [this](study::StudyPlan &p, bool on) {
        if (!on)
            return;
        // The plan file is read anew, so the free mode restores the flags as last stored by apply
        // or exit, not as edited since. shiYiHuanChu keeps its current value.
        const study::StudyPlan stored = study::readStudyPlan(m_ctx.planIni());
        p.hideEng = stored.hideEng;
        p.hideYinBiao = stored.hideYinBiao;
        p.hideShiyi = stored.hideShiyi;
    });

    connect(m_run, &QPushButton::clicked, this, [this] { m_asker.guarded(this, [this] { m_session.play(); }); });
    connect(m_apply, &QPushButton::clicked, this, [this] { m_asker.guarded(this, [this] { savePlan(); }); });
    // Only a name picked or entered by the user switches the book; the
    // plan's own setting of the text does not.
    connect(m_bookChooser, &QComboBox::textActivated, this, &PlanPage::bookChosenByUser);
    if (m_bookChooser->lineEdit())
        connect(m_bookChooser->lineEdit(), &QLineEdit::textEdited, this, &PlanPage::bookChosenByUser);
}

void PlanPage::edit(const std::function<void(study::StudyPlan &)> &change)
{
    // This copy is taken before the change, so the comparison below sees the plan as it was. A
    // change that lands on equal values also counts as untaken.
    const study::StudyPlan before = m_session.plan();
    study::StudyPlan p = before;
    change(p);
    m_session.setPlan(p);
    // A change the session took is shown through planChanged; one it kept
    // within its bounds (or refused) leaves the session as it was, and the
    // controls show that again.
    if (m_session.plan() == before)
        showPlan();
}

namespace {

void setText(QComboBox *box, const QString &text)
{
    // Setting the text a box already shows would still move its cursor.
    if (box->currentText() != text)
        box->setEditText(text);
}

} // namespace

void PlanPage::showPlan()
{
    // The rollback restores m_showing's previous value on return. A call nested inside showBounds
    // therefore leaves it set until the outer call ends.
    const QScopedValueRollback<bool> showing(m_showing, true);
    const study::StudyPlan &plan = m_session.plan();
    // The chooser's text is written only when the session names a different book. Text the learner
    // is typing survives every other plan change.
    if (m_session.bookName() != m_shownBook) {
        m_shownBook = m_session.bookName();
        setText(m_bookChooser, m_shownBook);
    }
    // checkOrder rather than setChecked, because an order of none must leave all four buttons
    // unchecked.
    checkOrder(study::orderFromValue(plan.order));
    setText(m_wordLevel, plan.wordLevel);
    setPair(m_allScope, m_defNums, plan.allScope);
    m_end01->setValue(plan.end01);
    m_spinEnd->setValue(plan.end01);
    m_startPos->setValue(plan.from01);
    m_spinStart->setValue(plan.from01);
    m_speed->setValue(plan.speed);
    m_spinSpeed->setValue(plan.speed);
    setPair(m_tts, m_noVoice, plan.tts);
    m_groupTts->setEnabled(plan.tts);
    setPair(m_tv, m_mv, plan.ttsType);
    setText(m_ttsTimes, plan.ttsTimes);
    m_hideEng->setChecked(plan.hideEng);
    m_hideYinBiao->setChecked(plan.hideYinBiao);
    m_hideShiyi->setChecked(plan.hideShiyi);
    m_huanChu->setChecked(plan.shiYiHuanChu);
    setPair(m_autoReplay, m_replayAfter, plan.autoReplay);
    // The box is set only when its typed value differs from the plan's, so an equal value already
    // in it is left alone.
    if (m_spinDisplayTimes->typedValue() != plan.displayTimes)
        m_spinDisplayTimes->setValue(plan.displayTimes);
    m_recallMode->setChecked(plan.recallMode);
    m_newWords->setValue(plan.newWords);
    m_retention->setValue(plan.retention);
}

void PlanPage::showBounds()
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    const study::PlanBounds &b = m_session.bounds();
    // Each entry binds a slider and its spin box to one range, so both controls of a pair always
    // get the same minimum, maximum and step.
    const std::tuple<TrackBar *, SpinEdit *, const study::PlanRange &> pairs[] = {
        {m_end01, m_spinEnd, b.quantity}, {m_startPos, m_spinStart, b.start}, {m_speed, m_spinSpeed, b.speed}};
    for (const auto &[slider, spin, range] : pairs) {
        slider->setRange(range.minimum, range.maximum);
        slider->setFrequency(range.step);
        spin->setMinValue(range.minimum);
        spin->setMaxValue(range.maximum);
        spin->setSingleStep(range.step);
    }
    // Only the speed slider also takes the step as its single step. With a step of 100, one arrow
    // key moves it by 100.
    m_speed->setSingleStep(b.speed.step);
    // Bounds that cut a number move it in the session too; the controls show
    // the session's numbers again.
    showPlan();
}

void PlanPage::fillChoosers(const IniFile &setup)
{
    // Clearing the boxes fires currentTextChanged. Under m_showing, the level and speak-times
    // handlers write nothing into the plan.
    const QScopedValueRollback<bool> showing(m_showing, true);
    // clear() empties an editable box's text too. The text is saved first and put back after the
    // new items, and the same is done for the speak-times box below.
    const QString current = m_bookChooser->currentText();
    m_bookChooser->clear();
    m_bookChooser->addItems(keys::kBookFiles.keys(setup));
    m_bookChooser->setEditText(current);
    const QString times = m_ttsTimes->currentText();
    m_ttsTimes->clear();
    m_ttsTimes->addItems(keys::kSpeakTimesChoices.keys(setup));
    m_ttsTimes->setEditText(times);
}

void PlanPage::checkOrder(study::Order order)
{
    // In an auto-exclusive set, setChecked(false) cannot uncheck the checked button. Lifting
    // exclusivity lets Order::None leave all four unchecked; it is restored afterwards for the
    // learner's clicks.
    QRadioButton *buttons[] = {m_defaultOrder, m_decOrder, m_randomOrder, m_dueFirst};
    for (QRadioButton *b : buttons)
        b->setAutoExclusive(false);
    m_defaultOrder->setChecked(order == study::Order::Default);
    m_decOrder->setChecked(order == study::Order::Reverse);
    m_randomOrder->setChecked(order == study::Order::Random);
    m_dueFirst->setChecked(order == study::Order::DueFirst);
    for (QRadioButton *b : buttons)
        b->setAutoExclusive(true);
}

void PlanPage::loadPlan()
{
    // The book name is looked up in Setup.ini from the plan's defaultBook and handed to the
    // session before the plan itself.
    const study::StudyPlan plan = study::readStudyPlan(m_ctx.planIni());
    m_session.setBookName(keys::kBookNames.read(m_ctx.setupIni(), plan.defaultBook));
    m_session.loadPlan(plan);
}

void PlanPage::savePlan()
{
    // The plan's folder may be missing from an installation: the plan is
    // still stored rather than failing at every exit.
    QDir().mkpath(QFileInfo(m_ctx.planIni().localPath()).absolutePath());
    // The book and the plan's keys in one replacement of the file.
    IniFile::Batch batch(m_ctx.planIni());
    // A name that names no catalogue entry would store an empty book and
    // leave the next start without one: the stored book stays.
    const QString book = m_session.bookName();
    // An empty file name from the catalogue means the name is unknown. Then setDefaultDic is
    // skipped and the stored book stays as it was.
    if (!wordbook::getFileName(m_ctx, book).isEmpty())
        wordbook::setDefaultDic(m_ctx, book);
    study::writeStudyPlan(m_ctx.planIni(), m_session.plan());
    // The book's own section too: switching away and back comes back here.
    study::writeBookPlace(m_ctx.planIni(), keys::kDefaultBook.read(m_ctx.planIni()), m_session.place());
    // Nothing written since the batch began reaches the file until this commit.
    batch.commit();
}

void PlanPage::setBookNames(const QStringList &names)
{
    // Replacing items fires the box's change signals; under m_showing they leave the plan alone.
    const QScopedValueRollback<bool> showing(m_showing, true);
    widgets::replaceItems(m_bookChooser, names);
}

void PlanPage::showBookName()
{
    // Clearing the remembered name makes showPlan write the session's name whatever it is. The
    // text is emptied first, so that a session with an empty name, which then equals the cleared
    // m_shownBook, still leaves the chooser empty instead of showing what was typed.
    m_shownBook.clear();
    m_bookChooser->setEditText(QString());
    showPlan();
}

QStringList PlanPage::bookNames() const
{
    // Only the list items are collected; the edit text, which may hold a typed name, is not.
    QStringList names;
    for (int i = 0; i < m_bookChooser->count(); ++i)
        names.append(m_bookChooser->itemText(i));
    return names;
}

void PlanPage::setLevels(const QStringList &levels)
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    widgets::replaceItems(m_wordLevel, levels);
}

QString PlanPage::orderCaption(study::Order order) const
{
    // The captions come from the buttons, so they follow whatever text the buttons show.
    // Order::None and any value not listed give an empty string.
    switch (order) {
    case study::Order::Default:
        return m_defaultOrder->text();
    case study::Order::Reverse:
        return m_decOrder->text();
    case study::Order::Random:
        return m_randomOrder->text();
    case study::Order::DueFirst:
        return m_dueFirst->text();
    case study::Order::None:
        break;
    }
    return {};
}

speech::SpeechPlan speechPlanOf(const study::StudyPlan &plan)
{
    // The machine-voice flag is the opposite of ttsType. A plan with ttsType true gives {tts,
    // true, false, ttsTimes}.
    return speech::SpeechPlan{plan.tts, plan.ttsType, !plan.ttsType, plan.ttsTimes};
}

void PlanPage::placeDisplayTimes()
{
    // The pass count sits in the first run of blanks of the caption
    // ("Repeat ____ times, then go on").
    const QString caption = m_replayAfter->text();
    // Two or more blanks make the gap. Only the first such run is used.
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    const QRegularExpressionMatch m = gap.match(caption);
    QStyleOptionButton opt;
    opt.initFrom(m_replayAfter);
    // The text starts after the radio indicator and the label spacing that the style reports, so
    // both are added to the offset.
    const int indicator = m_replayAfter->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opt)
                          + m_replayAfter->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opt);
    const QFontMetrics fm = m_replayAfter->fontMetrics();
    const int space = fm.horizontalAdvance(QLatin1Char(' '));
    // Example: with 4 px blanks and a run of 14 blanks, the box starts one blank into the run. Its
    // width is 56 − 8 = 48 px, so one blank shows on each side.
    const int gapStart = indicator + fm.horizontalAdvance(caption.left(m.hasMatch() ? m.capturedStart() : caption.size()))
                         + space;
    const int gapWidth = m.hasMatch() ? fm.horizontalAdvance(m.captured()) - 2 * space : 0;
    // The width never drops below 48 px, which is also the width used when the caption has no gap.
    // The box spans the button's hinted height from its top.
    m_spinDisplayTimes->setGeometry(gapStart, 0, std::max(gapWidth, 48), m_replayAfter->sizeHint().height());
}

bool PlanPage::eventFilter(QObject *watched, QEvent *event)
{
    // Showing, a font change or a resize can move the caption's text, so the box is placed again
    // on each of them.
    if (watched == m_replayAfter
        && (event->type() == QEvent::Show || event->type() == QEvent::FontChange
            || event->type() == QEvent::Resize))
        placeDisplayTimes();
    // The event is passed on unchanged, so the radio button still handles it as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvel
