// picture_check.h: compares a rendered picture with its committed reference, with a colour tolerance, an allowed
// number of differing pixels and an optional mask (<name>_mask.png: red = that pixel's tolerance, 255 = skip).
#pragma once

#include <QImage>
#include <QString>
#include <string>

class PictureCheck {
  public:
    // referenceDir: the folder of <name>.png references; outDir: where <name>.out.png and <name>.diff.png go.
    PictureCheck(QString referenceDir, QString outDir);

    PictureCheck& tolerance(int colourTolerance)
    {
        mTolerance = colourTolerance;
        return *this;
    }
    PictureCheck& allowedMismatches(int count)
    {
        mAllowed = count;
        return *this;
    }

    // True when the picture matches the reference; otherwise writes the out and diff pictures.
    bool compare(const QImage& picture, const QString& name);
    // What the last comparison found, for the failure message.
    std::string report() const { return mReport; }
    int mismatches() const { return mMismatches; }

  private:
    QString mReferenceDir;
    QString mOutDir;
    int mTolerance = 0;
    int mAllowed = 0;
    int mMismatches = 0;
    std::string mReport;
};
