/*
 * Compares the built-in portrait scenes, entry by entry and in order, with a table written out
 * here. Title, tags, tip, both bearings and the move must match exactly, so any edit to a scene
 * has to be made in both places. Descriptions are checked more loosely: each must be non-empty,
 * and the first three are compared in full.
 */
#include "planning/portrait/core/portrait_scene.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

// The guide's pages as its designers listed them: title, tags, tip, the two
// bearings from the Sun's azimuth and the move.
TEST(PortraitScenes, TheTwentyOnePagesAreTheListedScenesInOrder) {
  using M = PortraitMoveKind;
  struct Row {
    const char* title;
    const char* tags;
    const char* tip;
    double start, end;
    M move;
  };
  // Bearings are kept as written, not reduced to 0–360. A start of 360 with an end of 0 describes
  // a full turn, which would shrink to no movement if 360 were normalised to 0, and -45 marks the
  // opposite side from 45.
  const Row rows[] = {
      {"逆光轮廓", "发丝光 · 轮廓光", "弧线绕行，让太阳从人物肩后露出", 180, 90, M::position},
      {"侧光塑形", "立体感 · 阴影层次", "与太阳保持 90° 拍摄，强调面部轮廓", 90, 40, M::position},
      {"顺光均匀", "细节清晰 · 曝光均匀", "把太阳当作你背后的大型补光灯", 0, -45, M::position},
      {"揭示镜头", "悬念 · 戏剧登场", "前景遮挡越大，揭示感越强", 135, 180, M::position},
      {"背面跟拍", "沉浸感 · 旅途叙事", "保持与主体 1.5–2m 距离，步伐与主体同频", 180, 150, M::follow},
      {"前走后拍", "正面情绪 · 自信感", "摄影师退步要稳，可配合轻微上升镜头", 0, 30, M::follow},
      {"环绕运镜", "立体展示 · 场景感", "速度要匀速，配合广角镜头让背景流动感更强", 360, 0, M::orbit},
      {"推镜头", "聚焦情绪 · 压迫感", "推得越慢越有力量，配合音乐节拍效果更好", 180, 180, M::follow},
      {"拉镜头", "孤独感 · 空间交代", "拉镜结束时让人物成为画面的一个小点，效果最震撼", 0, 0, M::follow},
      {"上升镜头", "宏大感 · 场景揭示", "自拍杆缓缓举高，尾部加速增强戏剧感", 180, 135, M::position},
      {"下降镜头", "压迫感 · 亲密感", "配合俯视构图，人物越来越充满画面", 180, 225, M::position},
      {"低角度仰拍", "高大感 · 天空背景", "焦距越广，仰拍夸张效果越强", 180, 135, M::position},
      {"高角度俯拍", "渺小感 · 全局视角", "自拍杆举到最高，配合广角效果最佳", 90, 45, M::position},
      {"过肩镜头", "对话感 · 叙事张力", "前景肩膀占画面 1/4，被拍者处于黄金分割点", 135, 100, M::position},
      {"甩镜头", "节奏感 · 快速转场", "甩镜速度越快模糊越强，两端画面要稳定清晰", 270, 90, M::orbit},
      {"穿越镜头", "沉浸感 · 空间穿透", "穿越速度要快，入口处可以略微失焦增加朦胧感", 180, 90, M::position},
      {"滑动变焦", "眩晕感 · 心理冲击", "拉镜与变焦速度要完全匹配，否则效果失败", 0, 45, M::follow},
      {"旋转镜头", "失控感 · 眩晕紧张", "旋转角度控制在 15–45°，过大会让观众不适", 180, 90, M::orbit},
      {"移动延时", "时间流逝 · 史诗感", "方向要与光线方向平行或垂直，让光影变化最大化", 90, 180, M::follow},
      {"子弹时间", "冻结瞬间 · 电影质感", "绳长约 1–1.5m，甩速稳定时录制，避免抖动", 360, 0, M::orbit},
      {"手持纪录", "真实感 · 临场感", "锁定稳定器后再轻微施力，控制晃动幅度在 5–10px 内", 180, 150, M::follow},
  };
  // Stops the build when the table and the scene count differ, which also keeps the loop below
  // from reading past the end of rows.
  static_assert(std::size(rows) == kPortraitSceneCount);
  const auto& scenes = portraitScenes();
  for (std::size_t i = 0; i < kPortraitSceneCount; ++i) {
    const PortraitScene& scene = scenes[i];
    const Row& row = rows[i];
    EXPECT_EQ(scene.title, row.title) << i;
    EXPECT_EQ(scene.tags, row.tags) << i;
    EXPECT_EQ(scene.tip, row.tip) << i;
    // Exact comparison of doubles works here because the listed bearings are whole numbers, which
    // a double holds without rounding.
    EXPECT_EQ(scene.startBearing, row.start) << row.title;
    EXPECT_EQ(scene.endBearing, row.end) << row.title;
    EXPECT_EQ(scene.move, row.move) << row.title;
    // This catches a scene left without a description. The row's title is printed on failure, so
    // the entry can be found without counting.
    EXPECT_FALSE(scene.description.empty()) << row.title;
  }
  EXPECT_EQ(
      scenes[0].description,
      "让人物背对太阳站立，你从侧面弧线移动到人物正前方。太阳从肩膀后透出，形成金色发丝光与轮廓光。黄金时刻效果最佳。");
  EXPECT_EQ(scenes[1].description,
            "站在太阳的正侧面拍摄，让光线从人物侧面打来。面部一半明亮一半阴暗，立体感与戏剧张力极强。");
  EXPECT_EQ(scenes[2].description,
            "背对太阳站立，让阳光从你身后均匀照亮人物正面。光线平整，皮肤细节丰富，适合初学者和需要干净背景的场景。");
}

}  // namespace
}  // namespace orvane::planning
