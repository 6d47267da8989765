#include "ui/study/PlanPage.h"

#include "core/app/AppContext.h"
#include "core/app/IniFile.h"
#include "core/speech/SpeechKeys.h"
#include "core/words/WordBook.h"
#include "core/words/WordKeys.h"
#include "ui/app/Dialogs.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/TrackBar.h"
#include "ui/widgets/Widgets.h"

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
#include <QEvent>
#include <QRegularExpression>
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

PlanPage::PlanPage(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TabSheet1"));
    buildControls();
}

void PlanPage::buildControls()
{
    // Book, level filter and order.
    auto *dics = named(new QGroupBox(QStringLiteral(u"选择字典")), "GroupBoxDics");
    m_choosedic = named(new QComboBox, "choosedic");
    m_choosedic->setEditable(true);
    m_choosedic->setInsertPolicy(QComboBox::NoInsert);
    m_choosedic->setMinimumContentsLength(16);
    m_wordLevel = named(new QComboBox, "WordLevel");
    m_wordLevel->setEditable(true);
    m_wordLevel->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_defaultOrder = named(new QRadioButton(QStringLiteral(u"默认顺序")), "blnDefaultOrder");
    m_decOrder = named(new QRadioButton(QStringLiteral(u"逆序")), "blnDecOrder");
    m_randomOrder = named(new QRadioButton(QStringLiteral(u"随机顺序")), "blnRandomOrder");
    auto *dicsLayout = new QGridLayout(dics);
    dicsLayout->addWidget(named(new QLabel(QStringLiteral(u"选择字典")), "LabelChDic"), 0, 0);
    dicsLayout->addWidget(m_choosedic, 0, 1, 1, 2);
    dicsLayout->addWidget(named(new QLabel(QStringLiteral(u"筛选单词级别")), "LabelLevel"), 1, 0);
    dicsLayout->addWidget(m_wordLevel, 1, 1, 1, 2);
    dicsLayout->addWidget(m_defaultOrder, 2, 0);
    dicsLayout->addWidget(m_decOrder, 2, 1);
    dicsLayout->addWidget(m_randomOrder, 2, 2);

    // Quantity.
    auto *nums = named(new QGroupBox(QStringLiteral(u"数量")), "GroupBoxNums");
    m_allScope = named(new QRadioButton(QStringLiteral(u"全部复习")), "blnAllScope");
    m_defNums = named(new QRadioButton(QStringLiteral(u"自定义数量")), "RadioButtonDefNums");
    m_defNums->setChecked(true);
    m_end01 = named(new TrackBar, "End01");
    m_spinEnd = named(new SpinEdit, "SpinEdit_End");
    auto *numsLayout = new QGridLayout(nums);
    numsLayout->addWidget(m_allScope, 0, 0);
    numsLayout->addWidget(m_defNums, 0, 1);
    numsLayout->addWidget(m_end01, 1, 0);
    numsLayout->addWidget(m_spinEnd, 1, 1);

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

    // Loop mode: the pass count sits in the gap of the radio button's caption.
    auto *replay = named(new QGroupBox(QStringLiteral(u"循环")), "GroupBoxReplay");
    m_autoReplay = named(new QRadioButton(QStringLiteral(u"自动循环")), "blnAutoReplay");
    m_replayAfter = named(new QRadioButton(QStringLiteral(u"循环              次后，继续浏览")), "RadioButtonReplayAfter");
    m_replayAfter->setChecked(true);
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

    auto *grid = new QGridLayout(this);
    grid->addWidget(dics, 0, 0);
    grid->addWidget(nums, 0, 1);
    grid->addWidget(posSpd, 1, 0, 1, 2);
    grid->addWidget(voice, 2, 0);
    grid->addWidget(mode, 2, 1);
    grid->addWidget(replay, 3, 0);
    grid->addLayout(buttons, 3, 1);
    grid->setRowStretch(4, 1);

    // Slider and spin edit pairs; the echo stops because an unchanged value
    // reports no change.
    auto pair = [this](TrackBar *slider, SpinEdit *spin) {
        connect(slider, &QSlider::valueChanged, spin, [spin](int v) { spin->setValue(v); });
        connect(spin, &QSpinBox::valueChanged, slider, [slider](int v) { slider->setValue(v); });
    };
    pair(m_end01, m_spinEnd);       // End01Change, SpinEdit_EndChange
    pair(m_startPos, m_spinStart);  // start_PosChange, SpinEdit_start_PosChange
    pair(m_speed, m_spinSpeed);     // SpeedChange, SpinEdit_SpeedChange

    connect(m_allScope, &QRadioButton::toggled, this, [this](bool on) { if (on) blnAllScopeClick(); });
    connect(m_tts, &QRadioButton::toggled, this, [this](bool on) { if (on) blnTTSClick(); });
    connect(m_noVoice, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButtonNoVoiceClick(); });
    connect(m_modeFirst, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButtonFirstClick(); });
    connect(m_modeSecond, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButtonSecondClick(); });
    connect(m_modeDef, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButtonDefClick(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    // Only a name picked or entered by the user switches the book; the
    // plan's own setting of the text at start-up does not.
    connect(m_choosedic, &QComboBox::textActivated, this, &PlanPage::bookChosenByUser);
    if (m_choosedic->lineEdit())
        connect(m_choosedic->lineEdit(), &QLineEdit::textEdited, this, &PlanPage::bookChosenByUser);
}

void PlanPage::SetRanges(const study::PlanRanges &r)
{
    m_end01->setMin(r.end01Min);
    m_end01->setMax(r.end01Max);
    m_end01->setMin(r.end01Min);
    m_end01->setFrequency(r.end01Step);
    m_startPos->setMin(r.startMin);
    m_startPos->setMax(r.startMax);
    m_startPos->setMin(r.startMin);
    m_startPos->setFrequency(r.startStep);
    m_speed->setMin(r.speedMin);
    m_speed->setMax(r.speedMax);
    m_speed->setMin(r.speedMin);
    m_speed->setFrequency(r.speedStep);
    m_speed->setSingleStep(std::max(1, r.speedStep));
    // Each spin edit takes its slider's bounds and step.
    const std::pair<TrackBar *, SpinEdit *> pairs[] = {
        {m_end01, m_spinEnd}, {m_startPos, m_spinStart}, {m_speed, m_spinSpeed}};
    for (const auto &[slider, spin] : pairs) {
        spin->setMinValue(slider->minimum());
        spin->setMaxValue(slider->maximum());
        spin->setSingleStep(std::max(1, slider->frequency()));
    }
}

void PlanPage::fillChoosers(const IniFile &setup)
{
    const QString current = m_choosedic->currentText();
    m_choosedic->clear();
    m_choosedic->addItems(keys::kBookFiles.keys(setup));
    m_choosedic->setEditText(current);
    const QString times = m_ttsTimes->currentText();
    m_ttsTimes->clear();
    m_ttsTimes->addItems(keys::kSpeakTimesChoices.keys(setup));
    m_ttsTimes->setEditText(times);
}

void PlanPage::checkOrder(study::Order order)
{
    QRadioButton *buttons[] = {m_defaultOrder, m_decOrder, m_randomOrder};
    for (QRadioButton *b : buttons)
        b->setAutoExclusive(false);
    m_defaultOrder->setChecked(order == study::Order::Default);
    m_decOrder->setChecked(order == study::Order::Reverse);
    m_randomOrder->setChecked(order == study::Order::Random);
    for (QRadioButton *b : buttons)
        b->setAutoExclusive(true);
}

void PlanPage::LoadStudyPlan()
{
    const study::StudyPlan plan = study::readStudyPlan(m_ctx.planIni());
    m_choosedic->setEditText(keys::kBookNames.read(m_ctx.setupIni(), plan.defaultBook));
    checkOrder(study::orderFromValue(plan.order));
    m_wordLevel->setEditText(plan.wordLevel);
    setPair(m_allScope, m_defNums, plan.allScope);
    // The maxima are raised before the positions so that the stored values
    // are not cut to the old maxima.
    m_startPos->setMax(plan.from01);
    m_spinStart->setMaxValue(plan.from01);
    m_startPos->setValue(plan.from01);
    m_end01->setMax(plan.end01);
    m_end01->setValue(plan.end01);
    m_spinEnd->setValue(m_end01->value());
    m_spinStart->setValue(m_startPos->value());
    m_speed->setValue(plan.speed);
    m_spinSpeed->setValue(m_speed->value());
    setPair(m_tts, m_noVoice, plan.tts);
    setPair(m_tv, m_mv, plan.ttsType);
    m_ttsTimes->setEditText(plan.ttsTimes);
    m_hideEng->setChecked(plan.hideEng);
    m_hideYinBiao->setChecked(plan.hideYinBiao);
    m_hideShiyi->setChecked(plan.hideShiyi);
    setPair(m_autoReplay, m_replayAfter, plan.autoReplay);
    m_spinDisplayTimes->setValue(plan.displayTimes);
    m_huanChu->setChecked(plan.shiYiHuanChu);
}

void PlanPage::WriteStudyPlan()
{
    // The plan's folder may be missing from an installation: the plan is
    // still stored rather than failing at every exit.
    QDir().mkpath(QFileInfo(m_ctx.planIni().localPath()).absolutePath());
    // The book and the plan's keys in one replacement of the file.
    IniFile::Batch batch(m_ctx.planIni());

    // A chooser text that names no catalogue entry would store an empty
    // book and leave the next start without one: the stored book stays.
    const QString book = m_choosedic->currentText();
    if (!wordbook::getFileName(m_ctx, book).isEmpty())
        wordbook::setDefaultDic(m_ctx, book);

    study::StudyPlan p;
    p.order = static_cast<int>(order());
    p.wordLevel = m_wordLevel->currentText();
    p.allScope = m_allScope->isChecked();
    p.from01 = m_startPos->value();
    p.end01 = m_end01->value();
    p.speed = m_speed->value();
    p.tts = m_tts->isChecked();
    p.ttsTimes = m_ttsTimes->currentText();
    p.hideEng = m_hideEng->isChecked();
    p.hideYinBiao = m_hideYinBiao->isChecked();
    p.hideShiyi = m_hideShiyi->isChecked();
    p.autoReplay = m_autoReplay->isChecked();
    p.displayTimes = m_spinDisplayTimes->Value();
    p.shiYiHuanChu = m_huanChu->isChecked();
    p.ttsType = m_tv->isChecked();
    study::writeStudyPlan(m_ctx.planIni(), p);
    // The book's own section too: switching away and back comes back here.
    study::writeBookPlace(m_ctx.planIni(), keys::kDefaultBook.read(m_ctx.planIni()), place());
    batch.commit();
}

void PlanPage::ButtonCancelClick()
{
    dialogs::guarded(this, [this] { WriteStudyPlan(); });
}

speech::SpeechPlan PlanPage::speechPlan() const
{
    return speech::SpeechPlan{m_tts->isChecked(), m_tv->isChecked(), m_mv->isChecked(), m_ttsTimes->currentText()};
}

void PlanPage::setBookNames(const QStringList &names)
{
    widgets::replaceItems(m_choosedic, names);
}

void PlanPage::setLevels(const QStringList &levels)
{
    widgets::replaceItems(m_wordLevel, levels);
}

void PlanPage::setUsableRows(int maximum)
{
    for (TrackBar *slider : {m_end01, m_startPos}) {
        if (maximum > 0 && maximum >= slider->minimum())
            slider->setMaximum(maximum);
    }
    if (m_allScope->isChecked())
        m_end01->setValue(m_end01->maximum());
}

void PlanPage::SetBookMaxRow(int maxRow)
{
    m_end01->setMax(maxRow);
    m_spinEnd->setMaxValue(maxRow);
    m_startPos->setMax(maxRow);
    m_spinStart->setMaxValue(maxRow);
    if (m_allScope->isChecked())
        blnAllScopeClick();
}

study::BookPlace PlanPage::place() const
{
    return study::BookPlace{m_startPos->value(), m_end01->value()};
}

void PlanPage::setPlace(const study::BookPlace &place)
{
    m_startPos->setValue(place.from01);
    m_end01->setValue(place.end01);
    if (m_allScope->isChecked())
        blnAllScopeClick();
}

study::Order PlanPage::order() const
{
    if (m_randomOrder->isChecked())
        return study::Order::Random;
    if (m_decOrder->isChecked())
        return study::Order::Reverse;
    if (m_defaultOrder->isChecked())
        return study::Order::Default;
    return study::Order::None;
}

QString PlanPage::orderCaption() const
{
    switch (order()) {
    case study::Order::Default:
        return m_defaultOrder->text();
    case study::Order::Reverse:
        return m_decOrder->text();
    case study::Order::Random:
        return m_randomOrder->text();
    case study::Order::None:
        break;
    }
    return {};
}

study::StepInputs PlanPage::stepInputs() const
{
    study::StepInputs in;
    in.start = {m_startPos->value(), m_startPos->minimum(), m_startPos->maximum()};
    in.quantity = m_end01->value();
    in.quantityMax = m_end01->maximum();
    in.speed = m_speed->value();
    in.wordLevel = m_wordLevel->currentText();
    in.autoReplay = m_autoReplay->isChecked();
    in.displayTimes = m_spinDisplayTimes->Value();
    in.order = order();
    return in;
}

void PlanPage::blnAllScopeClick()
{
    if (m_allScope->isChecked())
        m_end01->setValue(m_end01->maximum());
}

void PlanPage::blnTTSClick()
{
    if (m_tts->isChecked())
        m_groupTts->setEnabled(true);
}

void PlanPage::RadioButtonNoVoiceClick()
{
    if (m_noVoice->isChecked())
        m_groupTts->setEnabled(false);
}

void PlanPage::RadioButtonFirstClick()
{
    m_hideEng->setChecked(true);
    m_hideYinBiao->setChecked(true);
    m_hideShiyi->setChecked(true);
    m_huanChu->setChecked(false);
}

void PlanPage::RadioButtonSecondClick()
{
    m_hideEng->setChecked(true);
    m_hideYinBiao->setChecked(true);
    m_hideShiyi->setChecked(false);
    m_huanChu->setChecked(false);
}

void PlanPage::RadioButtonDefClick()
{
    const study::StudyPlan plan = study::readStudyPlan(m_ctx.planIni());
    m_hideEng->setChecked(plan.hideEng);
    m_hideYinBiao->setChecked(plan.hideYinBiao);
    m_hideShiyi->setChecked(plan.hideShiyi);
}

void PlanPage::placeDisplayTimes()
{
    // The pass count sits in the first run of blanks of the caption
    // ("Repeat ____ times, then go on").
    const QString caption = m_replayAfter->text();
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    const QRegularExpressionMatch m = gap.match(caption);
    QStyleOptionButton opt;
    opt.initFrom(m_replayAfter);
    const int indicator = m_replayAfter->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opt)
                          + m_replayAfter->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opt);
    const QFontMetrics fm = m_replayAfter->fontMetrics();
    const int space = fm.horizontalAdvance(QLatin1Char(' '));
    const int gapStart = indicator + fm.horizontalAdvance(caption.left(m.hasMatch() ? m.capturedStart() : caption.size()))
                         + space;
    const int gapWidth = m.hasMatch() ? fm.horizontalAdvance(m.captured()) - 2 * space : 0;
    m_spinDisplayTimes->setGeometry(gapStart, 0, std::max(gapWidth, 48), m_replayAfter->sizeHint().height());
}

bool PlanPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_replayAfter
        && (event->type() == QEvent::Show || event->type() == QEvent::FontChange
            || event->type() == QEvent::Resize))
        placeDisplayTimes();
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvel
