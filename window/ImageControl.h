#pragma once

#include <QImage>
#include <QWidget>

namespace brikon {

// An image control: shows its picture unscaled at its top-left corner and
// offers that picture as a drawing surface, made at the control's size when
// it is first drawn on. With no picture it paints nothing, so the window's
// ground shows through.
class ImageControl : public QWidget {
    Q_OBJECT

public:
    explicit ImageControl(QWidget* parent = nullptr);

    const QImage& Picture() const { return Surface; }

    void SetPicture(const QImage& picture);

    // Pixels of the colour of the picture's bottom-left pixel are not drawn.
    void SetTransparentPicture(const QImage& picture);

    // The drawing surface; call Changed() after drawing on it.
    QImage& Canvas(QImage::Format format);
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage Surface{};
};

}  // namespace brikon
