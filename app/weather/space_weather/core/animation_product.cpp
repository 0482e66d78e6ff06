/*
 * Holds the built-in table of animation feeds and picks the one a card starts with. The table is
 * built once, on the first call of modelAnimationProducts, and is handed out by reference from
 * then on. defaultAnimationProduct searches that same table by id and remembers the entry it
 * found, so its result refers to an element of the table and not to a copy. Both results stay
 * valid until the program's static objects are destroyed, and neither can be changed by callers.
 */
#include "weather/space_weather/core/animation_product.h"

#include <algorithm>

namespace orvane::weather {

// Each row fills AnimationProduct by position, and all four fields are strings, so two swapped
// columns would still compile and only show up as a wrong label or path. Both labels need a text
// even where they are equal, as in "LASCO C2", because productLabel returns one or the other
// without a fallback. The paths do not follow from the ids: "drap_north" belongs to
// "/products/animations/d-rap/north-pole.json", so a new row needs its path written out. The row
// order matters beyond display, since the first row is the fallback of defaultAnimationProduct.
const std::vector<AnimationProduct>& modelAnimationProducts() {
  // id, Chinese label, label, frame list path.
  static const std::vector<AnimationProduct> products{
    {"lasco_c2", "LASCO C2", "LASCO C2", "/products/animations/lasco-c2.json"},
    {"lasco_c3", "LASCO C3", "LASCO C3", "/products/animations/lasco-c3.json"},
    {"ctipe_tec", "CTIpe TEC", "CTIpe TEC", "/products/animations/ctipe-tec.json"},
    {"natec", "NATEC", "NATEC", "/products/animations/natec.json"},
    {"natec_dif", "NATEC 差值", "NATEC Diff", "/products/animations/natec-dif.json"},
    {"natec_err", "NATEC 误差", "NATEC Error", "/products/animations/natec-err.json"},
    {"us_tec", "US TEC", "US TEC", "/products/animations/us-tec.json"},
    {"us_tec_dif", "US TEC 差值", "US TEC Diff", "/products/animations/us-tec-dif.json"},
    {"us_tec_err", "US TEC 误差", "US TEC Error", "/products/animations/us-tec-err.json"},
    {"geospace_global", "Geospace 全图", "Geospace Global", "/products/animations/geospace/global.json"},
    {"geospace_density", "Geospace 密度", "Geospace Density", "/products/animations/geospace/density.json"},
    {"geospace_pressure", "Geospace 压力", "Geospace Pressure", "/products/animations/geospace/pressure.json"},
    {"geospace_velocity", "Geospace 速度", "Geospace Velocity", "/products/animations/geospace/velocity.json"},
    {"geospace_north_america", "Geospace 北美", "Geospace North America", "/products/animations/geospace/north_america.json"},
    {"geospace_polar", "Geospace 极地", "Geospace Polar LT", "/products/animations/geospace/polar_lt.json"},
    {"drap_global", "D-RAP 全球", "D-RAP Global", "/products/animations/d-rap/global.json"},
    {"drap_north", "D-RAP 北极", "D-RAP North Pole", "/products/animations/d-rap/north-pole.json"},
    {"drap_south", "D-RAP 南极", "D-RAP South Pole", "/products/animations/d-rap/south-pole.json"},
    {"geoelectric_intermag", "地磁电场", "Geoelectric InterMag", "/products/animations/geoelectric/InterMagVivizScope.json"},
    {"geoelectric_us_canada", "地磁电场（美加）", "Geoelectric US-Canada", "/products/animations/geoelectric/US-Canada-1D.json"},
    {"ccor1_base", "Ccor1", "Ccor1", "/products/animations/ccor1/ccor1.json"},
    {"ccor1_diff", "Ccor1 Diff", "Ccor1 Diff", "/products/animations/ccor1-diff/ccor1-diff.json"},
    {"sdo_hmii", "SDO HMII", "SDO HMII", "/products/animations/sdo-hmii.json"},
    {"suvi_primary_094", "SUVI P-094", "SUVI Primary 094", "/products/animations/suvi-primary-094.json"},
    {"suvi_primary_131", "SUVI P-131", "SUVI Primary 131", "/products/animations/suvi-primary-131.json"},
    {"suvi_primary_171", "SUVI P-171", "SUVI Primary 171", "/products/animations/suvi-primary-171.json"},
    {"suvi_primary_195", "SUVI P-195", "SUVI Primary 195", "/products/animations/suvi-primary-195.json"},
    {"suvi_primary_284", "SUVI P-284", "SUVI Primary 284", "/products/animations/suvi-primary-284.json"},
    {"suvi_primary_304", "SUVI P-304", "SUVI Primary 304", "/products/animations/suvi-primary-304.json"},
    {"suvi_primary_map", "SUVI P-Map", "SUVI Primary Map", "/products/animations/suvi-primary-map.json"},
    {"suvi_secondary_094", "SUVI S-094", "SUVI Secondary 094", "/products/animations/suvi-secondary-094.json"},
    {"suvi_secondary_131", "SUVI S-131", "SUVI Secondary 131", "/products/animations/suvi-secondary-131.json"},
    {"suvi_secondary_171", "SUVI S-171", "SUVI Secondary 171", "/products/animations/suvi-secondary-171.json"},
    {"suvi_secondary_195", "SUVI S-195", "SUVI Secondary 195", "/products/animations/suvi-secondary-195.json"},
    {"suvi_secondary_284", "SUVI S-284", "SUVI Secondary 284", "/products/animations/suvi-secondary-284.json"},
    {"suvi_secondary_304", "SUVI S-304", "SUVI Secondary 304", "/products/animations/suvi-secondary-304.json"},
    {"suvi_secondary_map", "SUVI S-Map", "SUVI Secondary Map", "/products/animations/suvi-secondary-map.json"},
    {"wam_ipe_ionosphere", "WAM-ipe 电离层", "WAM-ipe Ionosphere", "/products/animations/wam-ipe/ionosphere.json"},
    {"wam_ipe_neutral", "WAM-ipe 中性气体", "WAM-ipe Neutral", "/products/animations/wam-ipe/neutral.json"},
    {"wam_ipe_wfs_ionosphere_new", "WAM-ipe WFS 电离层（新）", "WAM-ipe WFS Ionosphere (New)", "/products/animations/wam-ipe/wfs_ionosphere_new.json"},
    {"wam_ipe_wfs_ionosphere_old", "WAM-ipe WFS 电离层（旧）", "WAM-ipe WFS Ionosphere (Old)", "/products/animations/wam-ipe/wfs_ionosphere_old.json"},
    {"wam_ipe_wfs_neutral_new", "WAM-ipe WFS 中性（新）", "WAM-ipe WFS Neutral (New)", "/products/animations/wam-ipe/wfs_neutral_new.json"},
    {"wam_ipe_wfs_neutral_old", "WAM-ipe WFS 中性（旧）", "WAM-ipe WFS Neutral (Old)", "/products/animations/wam-ipe/wfs_neutral_old.json"},
    {"wam_ipe_wrs_ionosphere", "WAM-ipe WRS 电离层", "WAM-ipe WRS Ionosphere", "/products/animations/wam-ipe/wrs_ionosphere.json"},
    {"wam_ipe_wrs_neutral", "WAM-ipe WRS 中性", "WAM-ipe WRS Neutral", "/products/animations/wam-ipe/wrs_neutral.json"},
    {"glotec_100asm", "GloTEC 100asm", "GloTEC 100asm", "/products/animations/glotec/100asm_urt.json"},
    {"glotec_100asmp", "GloTEC 100asmp", "GloTEC 100asmp", "/products/animations/glotec/100asmp_urt.json"},
    {"glotec_100cus", "GloTEC 100cus", "GloTEC 100cus", "/products/animations/glotec/100cus_urt.json"},
    {"glotec_100na", "GloTEC 100na", "GloTEC 100na", "/products/animations/glotec/100na_urt.json"},
    {"glotec_anomaly", "GloTEC Anomaly", "GloTEC Anomaly", "/products/animations/glotec/anomaly_urt.json"},
    {"glotec_anomalyp", "GloTEC Anom. P", "GloTEC Anomaly P", "/products/animations/glotec/anomalyp_urt.json"},
    {"glotec_anomcus", "GloTEC AnomCUS", "GloTEC Anom CUS", "/products/animations/glotec/anomcus_urt.json"},
    {"glotec_anomna", "GloTEC AnomNA", "GloTEC Anom NA", "/products/animations/glotec/anomna_urt.json"},
    {"glotec_ray", "GloTEC Ray", "GloTEC Ray", "/products/animations/glotec/ray_urt.json"},
    {"glotec_raye", "GloTEC Ray P", "GloTEC Ray P", "/products/animations/glotec/rayp_urt.json"},
  };
  // The vector is const and static, so its elements never move and references to single rows can
  // be kept, as defaultAnimationProduct does.
  return products;
}

// Goes through modelAnimationProducts instead of reading a global, which guarantees that the table
// is built before it is searched, whichever of the two functions is called first.
const AnimationProduct& defaultAnimationProduct() {
  // The explicit reference return type matters: without it the lambda would return a copy, and
  // chosen would refer to that copy instead of the table's row. The lambda runs only on the first
  // call; later calls reuse the reference.
  static const AnimationProduct& chosen = []() -> const AnimationProduct& {
    const std::vector<AnimationProduct>& products = modelAnimationProducts();
    // The search goes by id and not by position, so rows can be added or reordered without
    // changing the default; at present the match is the tenth row. Renaming this id in the table
    // alone would raise no error and would quietly make "lasco_c2", the first row, the default.
    const auto found = std::find_if(products.begin(), products.end(),
                                    [](const AnimationProduct& product) { return product.id == "geospace_global"; });
    // front() needs a table with at least one row, which the fixed list provides.
    return found != products.end() ? *found : products.front();
  }();
  return chosen;
}

}  // namespace orvane::weather
