// The condensing box squeezes a label that is too wide instead of wrapping or
// cutting it, and leaves one that fits alone.

#include "common/widgets/controls/condensing_box.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>

namespace orvane::common {
namespace {

// A child of a fixed natural size that fills itself in one colour.
class Block : public QWidget {
 public:
  explicit Block(QSize natural) : natural_(natural) {}
  QSize sizeHint() const override { return natural_; }
  void setNatural(QSize natural) {
    natural_ = natural;
    // Tells the surrounding layout that the size hint has changed; without it the box would have
    // no notice of the new size.
    updateGeometry();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Filling the whole rectangle makes the number of dark columns in a picture equal to the width
    // at which the block is drawn.
    painter.fillRect(rect(), Qt::black);
  }

 private:
  QSize natural_;
};

// The box in a row `width` wide, laid out.
struct Row {
  QWidget host;
  CondensingBox* box;
  Block* block;
  explicit Row(int width) {
    block = new Block(QSize(130, 20));
    box = new CondensingBox(block, Qt::AlignLeft | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    // Takes up the surplus width, so in a row of 200 the box can stay at its natural 130 and leave
    // 70 empty.
    layout->addStretch();
    host.resize(width, 40);
    host.show();
    // Applies the layout at once, so sizes can be read as soon as the constructor returns.
    layout->activate();
  }
};

int inkedColumns(const QImage& image) {
  int columns = 0;
  for (int x = 0; x < image.width(); ++x) {
    bool inked = false;
    for (int y = 0; y < image.height(); ++y) inked = inked || qGray(image.pixel(x, y)) < 128;
    // A column counts once however many dark pixels it has, since the bool adds 0 or 1.
    columns += inked;
  }
  return columns;
}

TEST(CondensingBoxTest, SqueezesAWideChildToTheWidthGiven) {
  Row narrow(100);
  EXPECT_EQ(narrow.box->size(), QSize(100, 20));
  // The natural 130 px are drawn in 100, a scale of about 0.77. Only the width is squeezed.
  EXPECT_DOUBLE_EQ(narrow.box->drawScale().width(), 100.0 / 130);
  EXPECT_DOUBLE_EQ(narrow.box->drawScale().height(), 1.0);
  // The child keeps its full geometry; the squeeze happens in the drawing, not by resizing it.
  EXPECT_EQ(narrow.block->size(), QSize(130, 20));
  QImage shot(narrow.box->size(), QImage::Format_ARGB32);
  // White counts as no ink in inkedColumns, so the block alone is measured.
  shot.fill(Qt::white);
  narrow.box->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/widget_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(shot.save(dir + "/condensing_box_squeezed.png"));
  EXPECT_EQ(inkedColumns(shot), 100);

  Row wide(200);
  EXPECT_EQ(wide.box->size(), QSize(130, 20));
  EXPECT_DOUBLE_EQ(wide.box->drawScale().width(), 1.0);
  QImage unchanged(wide.host.size(), QImage::Format_ARGB32);
  unchanged.fill(Qt::white);
  wide.host.render(&unchanged, QPoint(), QRegion(), QWidget::DrawChildren);
  // The whole 200 px host is pictured here, so a block stretched beyond its 130 px would show in
  // the count.
  EXPECT_EQ(inkedColumns(unchanged), 130);
}

TEST(CondensingBoxTest, FollowsTheChildsNaturalSizeAndIsEmptyWithoutOne) {
  Row row(300);
  row.block->setNatural(QSize(180, 24));
  // Delivers the layout request posted by updateGeometry, and the activate call then applies the
  // new sizes before they are read.
  QCoreApplication::sendPostedEvents();
  row.host.layout()->activate();
  EXPECT_EQ(row.box->sizeHint(), QSize(180, 24));
  EXPECT_EQ(row.box->size(), QSize(180, 24));
  EXPECT_EQ(row.block->size(), QSize(180, 24));

  CondensingBox empty(nullptr);
  // A default QSize is invalid, -1 by -1, which layouts read as no preferred size, unlike a size
  // of 0 by 0.
  EXPECT_EQ(empty.sizeHint(), QSize());
  EXPECT_EQ(empty.child(), nullptr);
}

}  // namespace
}  // namespace orvane::common
