#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace tarvel {

// The borderless start-up window: the welcome picture with one status line.
class SplashForm : public QWidget {
    Q_OBJECT
public:
    explicit SplashForm(const QString &appPath, QWidget *parent = nullptr);

    // Replaces the status line; drawn at once, also while start-up blocks.
    void showStatus(const QString &text);
    const QString &statusText() const { return m_status; }

    static const QString kWebAddress;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void loadPicture();

    QString m_appPath;
    QPixmap m_picture;
    QString m_status;
};

} // namespace tarvel
