// picture_check.cpp: the picture comparison of the rendering tests.
#include "picture_check.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

PictureCheck::PictureCheck(QString referenceDir, QString outDir)
    : mReferenceDir(std::move(referenceDir)), mOutDir(std::move(outDir))
{
}

bool PictureCheck::compare(const QImage& picture, const QString& name)
{
    mMismatches = 0;
    mHard = 0;
    mReport.clear();
    QDir().mkpath(mOutDir);
    const QString outPath = mOutDir + "/" + name + ".out.png";
    const QString diffPath = mOutDir + "/" + name + ".diff.png";
    const QImage drawn = picture.convertToFormat(QImage::Format_ARGB32);
    const QString refPath = mReferenceDir + "/" + name + ".png";
    if (!QFileInfo::exists(refPath)) {
        drawn.save(outPath);
        mReport = "no reference " + refPath.toStdString() + "; drawn picture: " + outPath.toStdString();
        return false;
    }
    const QImage ref = QImage(refPath).convertToFormat(QImage::Format_ARGB32);
    if (ref.size() != drawn.size()) {
        drawn.save(outPath);
        mReport = "size differs from " + refPath.toStdString() + "; drawn picture: " + outPath.toStdString();
        return false;
    }
    QImage mask;
    const QString maskPath = mReferenceDir + "/" + name + "_mask.png";
    if (QFileInfo::exists(maskPath)) {
        mask = QImage(maskPath).convertToFormat(QImage::Format_ARGB32);
        if (mask.size() != drawn.size()) {
            mask = QImage();
        }
    }
    QImage diff(drawn.size(), QImage::Format_ARGB32);
    diff.fill(Qt::white);
    for (int y = 0; y < drawn.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(ref.constScanLine(y));
        const QRgb* m = mask.isNull() ? nullptr : reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(diff.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            int tol = mTolerance;
            if (m) {
                const int t = qRed(m[x]);
                if (t == 255) {
                    continue;
                }
                tol = std::max(tol, t);
            }
            const int delta = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                        std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
            if (delta > tol) {
                ++mMismatches;
                d[x] = qRgb(255, 0, 0);
                if (mEdges) {
                    const QRgb r = b[x] | 0xFF000000;
                    const bool edge = r != (mBackground | 0xFF000000) &&
                                      std::find(mFullColours.begin(), mFullColours.end(), r) == mFullColours.end();
                    if (!edge || delta > 96) {
                        ++mHard;
                        d[x] = qRgb(0, 0, 255);
                    }
                }
            }
        }
    }
    const int allowed = mEdges ? std::max<int>(mAllowed, drawn.width() * drawn.height() / 100) : mAllowed;
    if (mMismatches <= allowed && mHard == 0) {
        return true;
    }
    drawn.save(outPath);
    diff.save(diffPath);
    mReport = std::to_string(mMismatches) + " pixels differ from " + refPath.toStdString() + " (allowed " +
              std::to_string(allowed) + ")" +
              (mEdges ? ", " + std::to_string(mHard) + " of them off the anti-aliased edges or by more than 96 (blue)"
                      : std::string()) +
              "; drawn: " + outPath.toStdString() + "; diff: " + diffPath.toStdString();
    return false;
}
