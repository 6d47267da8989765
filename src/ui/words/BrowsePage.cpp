#include "ui/words/BrowsePage.h"

#include "core/base/AppContext.h"
#include "core/base/LanguageFile.h"
#include "core/study/StudyKeys.h"
#include "ui/base/Asker.h"
#include "ui/words/WordTableModel.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvel {

namespace {
constexpr int kDefinitionColumn = 2;
}

BrowsePage::BrowsePage(AppContext &ctx, Asker &asker, WordTable &table, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_asker(asker)
    , m_model(new WordTableModel(table, this))
    , m_grid(new QTableView(this))
{
    setObjectName(QStringLiteral("TabSheet4"));
    m_grid->setObjectName(QStringLiteral("F1Book1"));
    m_grid->setModel(m_model);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Headings from the language file (the entry editor's labels); the
    // definition column takes the width the others leave.
    const LanguageFile &lang = m_ctx.language();
    m_model->setHeadings({lang.text(QStringLiteral("MainWin"), QStringLiteral("LabelWord")),
                          lang.text(QStringLiteral("MainWin"), QStringLiteral("LabelYinBiao")),
                          lang.text(QStringLiteral("MainWin"), QStringLiteral("LabelShiyi")),
                          lang.text(QStringLiteral("MainWin"), QStringLiteral("LabelLevelB"))});
    QHeaderView *header = m_grid->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(kDefinitionColumn, QHeaderView::Stretch);
    header->setMaximumSectionSize(400);
    // Told after the editor has closed: a box opened while the view commits
    // the edit would take the focus from an editor being torn down.
    connect(
        m_model, &WordTableModel::cellRefused, this,
        [this](const QString &text) {
            // A block pasted from a spreadsheet can be long: its start is enough.
            constexpr qsizetype kShown = 60;
            QString shown = text.simplified();
            if (shown.size() > kShown)
                shown = shown.left(kShown - 1) + QChar(0x2026);
            m_asker.error(this, m_ctx
                                     .messageText(QStringLiteral("580"),
                                                  QStringLiteral(u"单词本的内容中不能有制表符或换行，未保存任何内容：“%1”"))
                                     .arg(shown));
        },
        Qt::QueuedConnection);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

void BrowsePage::autoFitColumns()
{
    // The definition column keeps stretching over the rest of the width.
    for (int column = 0; column < WordTableModel::kColumns; ++column) {
        if (column != kDefinitionColumn)
            m_grid->resizeColumnToContents(column);
    }
}

void BrowsePage::highlightRow(int row)
{
    m_grid->selectRow(row - 1);
}

void BrowsePage::applyDisplayFonts(int lastRow)
{
    static const IniKey<QString> *const fontNames[] = {&keys::kStandEnuFontName, &keys::kStandYinBiaoFontName,
                                                       &keys::kStandShiyiFontName};
    for (int k = 1; k <= 3; ++k) {
        const QString name = fontNames[k - 1]->read(m_ctx.setupIni());
        QFont font = m_grid->font();
        if (!name.isEmpty())
            font.setFamily(name);
        font.setPointSize(12);
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(false);
        m_model->setColumnFont(k, font, lastRow);
    }
}

} // namespace tarvel
