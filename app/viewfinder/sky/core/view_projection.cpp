/*
 * Turns a camera pose and a picture size into the axes, scales and centre that the projecting code
 * reads, so that the trigonometry of the pose is done here once per call.
 */
#include "viewfinder/sky/core/view_projection.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {

ViewProjection buildViewProjection(const ViewCameraPose& pose, ViewportSize size) {
  const double sh = std::sin(pose.heading);
  const double ch = std::cos(pose.heading);
  const double sp = std::sin(pose.pitch);
  const double cp = std::cos(pose.pitch);
  const double sr = std::sin(pose.roll);
  const double cr = std::cos(pose.roll);

  // The level camera's right and up axes, then turned by the roll about the
  // line of sight.
  const base::LocalVector levelRight{ch, -sh, 0};
  // Heading north, this is straight up at pitch 0 and points south at a pitch of 90 degrees.
  const base::LocalVector levelUp{-sh * sp, -ch * sp, cp};

  ViewProjection projection;
  projection.pose = pose;
  projection.viewport = size;
  projection.forward = {sh * cp, ch * cp, sp};
  // A clockwise roll of 90 degrees turns right into the level down and up into the level right.
  projection.right = {levelRight.x * cr - levelUp.x * sr, levelRight.y * cr - levelUp.y * sr,
                      levelRight.z * cr - levelUp.z * sr};
  projection.up = {levelRight.x * sr + levelUp.x * cr, levelRight.y * sr + levelUp.y * cr,
                   levelRight.z * sr + levelUp.z * cr};
  projection.rectilinear = pose.projection == ViewProjectionKind::rectilinear;
  projection.sphere360 = pose.projection == ViewProjectionKind::sphere360;
  const double zoom = projection.rectilinear ? pose.rectilinearZoom : 1.0;
  // A height of 600 and a 90 degree field of view give 300 at zoom 1. A zero field of view makes
  // the scale infinite, which unprojectToAzAlt rejects.
  projection.focalScale = size.height / 2 / std::tan(pose.fieldOfView / 2) / zoom;
  // For the full sphere, a field of view of pi puts the direction straight behind the camera 0.48
  // of the smaller side from the centre, just inside the picture.
  projection.fisheyeScale = projection.sphere360 ? 0.48 * std::min(size.width, size.height) / pose.fieldOfView
                                                 : size.height / pose.fieldOfView;
  projection.centreX = size.width / 2;
  projection.centreY = size.height / 2;
  return projection;
}

}  // namespace orvane::viewfinder
