#pragma once

#include <QWidget>

namespace tarvel {

class AppContext;

// The entry editor page.
class EditorPage : public QWidget {
    Q_OBJECT
public:
    explicit EditorPage(AppContext &ctx, QWidget *parent = nullptr);

private:
    AppContext &m_ctx;
};

} // namespace tarvel
