// ui/foto.h – decoding a JPEG photograph into a QImage with libjpeg-turbo.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes JPEG data into an RGB image. Damaged, truncated or empty data gives a null image.
QImage DekodiereJpeg(const QByteArray& daten);

// Reads a JPEG file (also a resource path such as ":/about-photo.jpg") and decodes it;
// a missing or unreadable file gives a null image.
QImage LadeJpeg(const QString& pfad);
