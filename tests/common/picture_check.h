// picture_check.h: compares a rendered picture with its committed reference, with a colour tolerance, an allowed
// number of differing pixels and an optional mask (<name>_mask.png: red = that pixel's tolerance, 255 = skip).
// With edges(), pictures whose painters may simplify their shapes by less than a pixel match when at most 1 % of the
// pixels differ beyond the tolerance, each by at most 96 levels, and only where the reference has an anti-aliased
// edge: a pixel that is neither the background nor one of the full colours of the pens and brushes.
#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <vector>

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
    PictureCheck& edges(std::vector<QRgb> fullColours, QRgb background = 0xFFFFFFFF)
    {
        mEdges = true;
        mFullColours = std::move(fullColours);
        mBackground = background;
        return *this;
    }

    // True when the picture matches the reference; otherwise writes the out and diff pictures.
    bool compare(const QImage& picture, const QString& name);
    // What the last comparison found, for the failure message.
    std::string report() const { return mReport; }
    int mismatches() const { return mMismatches; }
    // With edges(): the differing pixels that are no anti-aliased edge of the reference or differ by more than 96.
    int hardMismatches() const { return mHard; }

  private:
    QString mReferenceDir;
    QString mOutDir;
    int mTolerance = 0;
    int mAllowed = 0;
    int mMismatches = 0;
    int mHard = 0;
    bool mEdges = false;
    std::vector<QRgb> mFullColours;
    QRgb mBackground = 0xFFFFFFFF;
    std::string mReport;
};
