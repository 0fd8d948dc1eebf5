// Business-jet flight deck seen from the cabin doorway, behind the crew seats.
// Units are metres: x to the right, y up, z forward. The display faces are
// image maps (pfd.png, mfd.png, eicas.png, cdu.png, fgp.png) that the picture
// script draws first and passes in through the library path.
#version 3.7;

#include "shapes.inc"

global_settings {
  assumed_gamma 1.0
  max_trace_level 8
  // daylight bounces round the deck; finishes carry no ambient term of their own
  ambient_light rgb 0
  radiosity {
    pretrace_start 0.08
    pretrace_end 0.01
    count 120
    nearest_count 8
    error_bound 0.6
    recursion_limit 2
    low_error_factor 0.5
    gray_threshold 0
    brightness 1
    adc_bailout 0.01
    normal on
  }
}

camera {
  perspective
  location <0, 1.42, -1.40>
  look_at <0, 0.98, 0.9>
  right x * image_width / image_height
  angle 63
}

// ---------------------------------------------------------------- outside
// the aircraft is climbing: the whole outside is pitched down by Climb degrees
#declare Climb = 8;

sky_sphere {
  rotate Climb * x
  pigment {
    gradient y
    color_map {
      [0.00 rgb <0.62, 0.74, 0.90>]
      [0.06 rgb <0.28, 0.46, 0.84>]
      [0.30 rgb <0.09, 0.22, 0.66>]
      [1.00 rgb <0.03, 0.10, 0.45>]
    }
  }
}

// cloud deck far below, fading into haze at the horizon
plane {
  y, -1800
  texture {
    pigment {
      bozo
      turbulence 0.6
      octaves 5
      color_map {
        [0.00 rgb <0.50, 0.58, 0.72>]
        [0.40 rgb <0.85, 0.88, 0.94>]
        [0.60 rgb <1.00, 1.00, 1.00>]
        [1.00 rgb <1.00, 1.00, 1.00>]
      }
      scale <900, 400, 600>
    }
    finish { ambient 0 emission 0.25 diffuse 0.7 }
  }
  // haze thickening towards the horizon
  texture {
    pigment {
      function { min(1, sqrt(x * x + z * z) / 40000) }
      color_map { [0 rgbt <0.62, 0.74, 0.90, 1>] [0.35 rgbt <0.62, 0.74, 0.90, 0.6>] [1 rgbt <0.62, 0.74, 0.90, 0>] }
    }
    finish { ambient 0 emission 1 diffuse 0 }
  }
  rotate Climb * x
}

// the sun, high ahead and to the left
light_source {
  <-15000, 42000, 30000>
  color rgb <1.00, 0.96, 0.88> * 2.2
  parallel
  point_at <0, 0, 0>
}

// light from the cabin behind the camera
light_source {
  <0, 1.50, -2.4>
  color rgb <0.95, 0.90, 0.82> * 0.45
  area_light <0.8, 0, 0>, <0, 0.3, 0>, 3, 2
  adaptive 0
}

// ---------------------------------------------------------------- materials
#declare F_Matte   = finish { ambient 0 diffuse 0.75 specular 0.06 roughness 0.05 }
#declare F_Satin   = finish { ambient 0 diffuse 0.70 specular 0.18 roughness 0.02 }
#declare F_Leather = finish { ambient 0 diffuse 0.72 specular 0.22 roughness 0.03 }
#declare F_Screen  = finish { ambient 0 emission 1 diffuse 0 specular 0.4 roughness 0.003 reflection 0.03 }

#declare T_Panel   = texture { pigment { rgb <0.055, 0.058, 0.062> } finish { F_Satin } normal { granite 0.04 scale 0.01 } }
#declare T_Bezel   = texture { pigment { rgb <0.012, 0.012, 0.014> } finish { F_Satin } }
#declare T_Glare   = texture { pigment { rgb <0.010, 0.010, 0.011> } finish { F_Matte } normal { granite 0.25 scale 0.004 } }
#declare T_Trim    = texture { pigment { rgb <0.30, 0.29, 0.27> } finish { F_Matte } normal { granite 0.05 scale 0.02 } }
#declare T_Headliner = texture { pigment { rgb <0.42, 0.40, 0.36> } finish { F_Matte } normal { granite 0.08 scale 0.03 } }
#declare T_Carpet  = texture { pigment { rgb <0.025, 0.025, 0.03> } finish { F_Matte } }
#declare T_Leather = texture {
  pigment { rgb <0.56, 0.44, 0.29> }
  normal { wrinkles 0.04 scale 0.05 }
  finish { F_Leather }
}
#declare T_Strap   = texture { pigment { rgb <0.035, 0.038, 0.045> } finish { F_Matte } normal { gradient x 0.3 scale 0.004 } }
#declare T_Knob    = texture { pigment { rgb <0.008, 0.008, 0.008> } finish { F_Satin } }
#declare T_Metal   = texture { pigment { rgb <0.35, 0.36, 0.38> } finish { ambient 0 diffuse 0.5 specular 0.6 roughness 0.01 metallic reflection 0.15 } }
#declare T_Key     = texture { pigment { rgb <0.40, 0.41, 0.42> } finish { F_Satin } }

// A display face: an image map on a unit square, sized and placed by the caller.
#macro Face(File)
  box {
    <0, 0, 0>, <1, 1, 0.001>
    texture {
      pigment { image_map { png File interpolate 2 once } }
      finish { F_Screen }
    }
  }
#end

// A flat-panel display: bezel with soft keys and the face, centred at (X, Y) on the panel.
#macro Display(File, X, Y)
  union {
    object { Round_Box(<-0.118, -0.158, -0.022>, <0.118, 0.158, 0.0>, 0.006, 0) texture { T_Bezel } }
    object { Face(File) scale <0.2, 0.2667, 1> translate <-0.1, -0.1283, -0.0232> }
    #local I = 0;
    #while (I < 5)
      box { <-0.085 + I * 0.04, -0.153, -0.026>, <-0.065 + I * 0.04, -0.145, -0.021> texture { T_Key } }
      #local I = I + 1;
    #end
    cylinder { <-0.102, 0.145, -0.03>, <-0.102, 0.145, -0.02>, 0.008 texture { T_Knob } }
    cylinder { < 0.102, 0.145, -0.03>, < 0.102, 0.145, -0.02>, 0.008 texture { T_Knob } }
    translate <X, Y, 0.86>
  }
#end

// A round knob on a vertical face.
#macro Knob(X, Y, Z, R)
  union {
    cylinder { <X, Y, Z>, <X, Y, Z - 0.018>, R }
    cylinder { <X, Y, Z - 0.018>, <X, Y, Z - 0.022>, R * 0.8 }
    texture { T_Knob }
  }
#end

// A toggle switch on a vertical face.
#macro Toggle(X, Y, Z)
  union {
    cylinder { <X, Y, Z>, <X, Y, Z - 0.004>, 0.006 texture { T_Metal } }
    cylinder { <X, Y, Z - 0.004>, <X, Y + 0.006, Z - 0.02>, 0.0025 texture { T_Metal } }
    sphere { <X, Y + 0.006, Z - 0.02>, 0.0035 texture { T_Metal } }
  }
#end

// ---------------------------------------------------------------- cabin shell
box { <-0.95, -0.05, -2.5>, <0.95, 0, 1.3> texture { T_Carpet } }

// side walls with side windows
#macro Side_Wall(S)
  difference {
    box { <0.84, 0, -2.5>, <0.92, 1.66, 1.3> }
    box { <0.80, 1.02, 0.10>, <0.96, 1.34, 0.66> }
    texture { T_Trim }
    scale <S, 1, 1>
  }
  // side console below the window
  object { Round_Box(<0.66, 0.0, -0.55>, <0.86, 0.72, 0.80>, 0.02, 0) texture { T_Panel } scale <S, 1, 1> }
#end
Side_Wall(1)
Side_Wall(-1)

// ceiling and overhead panel
box { <-0.95, 1.62, -2.5>, <0.95, 1.72, 0.52> texture { T_Headliner } }
object { Round_Box(<-0.42, 1.56, -0.40>, <0.42, 1.64, 0.46>, 0.015, 0) texture { T_Panel } }
#declare J = 0;
#while (J < 4)
  #declare I = 0;
  #while (I < 9)
    union {
      box { <-0.012, -0.003, -0.02>, <0.012, 0, 0.02> texture { T_Bezel } }
      cylinder { <0, -0.003, 0>, <0, -0.013, 0.004>, 0.0025 texture { T_Metal } }
      translate <-0.32 + I * 0.08, 1.56, 0.36 - J * 0.13>
    }
    #declare I = I + 1;
  #end
  #declare J = J + 1;
#end
#declare Lamp = array[3] { <0.2, 1.0, 0.3>, <1.0, 0.95, 0.85>, <1.0, 0.6, 0.1> }
#declare I = 0;
#while (I < 6)
  box { <-0.25 + I * 0.1, 1.557, 0.41>, <-0.21 + I * 0.1, 1.56, 0.43>
    texture { pigment { rgb Lamp[mod(I, 3)] } finish { ambient 0 emission 0.6 diffuse 0.2 } } }
  #declare I = I + 1;
#end

// structure ahead of the panel, so nothing shows through below the windshield
box { <-0.95, 0, 0.92>, <0.95, 1.04, 1.02> texture { T_Panel } }

// windshield frame, panes and glass, built in the plane of the windshield
#declare W_Bottom = <0, 1.05, 1.00>;
#declare W_Up     = vnormalize(<0, 0.49, -0.44>);
#declare W_Out    = vnormalize(<0, 0.44, 0.49>);
#declare W_Frame = transform { matrix <1, 0, 0,  W_Up.x, W_Up.y, W_Up.z,  W_Out.x, W_Out.y, W_Out.z,  W_Bottom.x, W_Bottom.y, W_Bottom.z> }
difference {
  box { <-0.95, -0.10, 0>, <0.95, 0.82, 0.05> }
  box { <-0.55, 0.02, -1>, <-0.03, 0.70, 1> }
  box { < 0.03, 0.02, -1>, < 0.55, 0.70, 1> }
  box { <-0.84, 0.06, -1>, <-0.61, 0.62, 1> }
  box { < 0.61, 0.06, -1>, < 0.84, 0.62, 1> }
  texture { T_Trim }
  transform { W_Frame }
}
box {
  <-0.9, -0.05, 0.02>, <0.9, 0.76, 0.025>
  texture { pigment { rgbf <0.92, 0.96, 0.97, 0.94> } finish { ambient 0 diffuse 0 specular 0.5 roughness 0.002 reflection 0.045 } }
  no_shadow
  transform { W_Frame }
}

// standby compass on the centre post
union {
  object { Round_Box(<-0.04, -0.03, -0.04>, <0.04, 0.03, 0.02>, 0.008, 0) texture { T_Knob } }
  box { <-0.025, -0.015, -0.041>, <0.025, 0.015, -0.039> texture { pigment { rgb <0.85, 0.85, 0.80> } finish { F_Satin } } }
  translate <0, 1.44, 0.62>
}

// ---------------------------------------------------------------- glare shield
object { Round_Box(<-0.86, 0.985, 0.69>, <0.86, 1.07, 1.06>, 0.03, 0) texture { T_Glare } }

// flight guidance panel and the two display control panels
union {
  object { Round_Box(<-0.30, -0.032, -0.012>, <0.30, 0.032, 0.01>, 0.004, 0) texture { T_Panel } }
  object { Face("fgp.png") scale <0.58, 0.058, 1> translate <-0.29, -0.029, -0.0132> }
  Knob(-0.25, 0.0, -0.012, 0.012)
  Knob(-0.045, 0.0, -0.012, 0.011)
  Knob( 0.045, 0.0, -0.012, 0.011)
  Knob( 0.25, 0.0, -0.012, 0.012)
  translate <0, 1.028, 0.69>
}
#macro Control_Panel(X)
  union {
    object { Round_Box(<-0.14, -0.028, -0.01>, <0.14, 0.028, 0.01>, 0.004, 0) texture { T_Panel } }
    #local I = 0;
    #while (I < 5)
      box { <-0.12 + I * 0.042, 0.004, -0.013>, <-0.094 + I * 0.042, 0.018, -0.009> texture { T_Key } }
      #local I = I + 1;
    #end
    Knob(-0.10, -0.012, -0.01, 0.009)
    Knob( 0.10, -0.012, -0.01, 0.009)
    translate <X, 1.028, 0.69>
  }
#end
Control_Panel(-0.52)
Control_Panel(0.52)

// master warning and caution annunciators
#macro Annunciators(X)
  box { <X - 0.018, 1.036, 0.676>, <X + 0.018, 1.058, 0.69> texture { pigment { rgb <1.0, 0.12, 0.08> } finish { ambient 0 emission 0.9 diffuse 0.2 specular 0.4 roughness 0.01 } } }
  box { <X - 0.018, 1.006, 0.676>, <X + 0.018, 1.028, 0.69> texture { pigment { rgb <1.0, 0.62, 0.05> } finish { ambient 0 emission 0.8 diffuse 0.2 specular 0.4 roughness 0.01 } } }
#end
Annunciators(-0.76)
Annunciators(0.76)

// ---------------------------------------------------------------- instrument panel
box { <-0.86, 0.42, 0.86>, <0.86, 0.99, 0.93> texture { T_Panel } }

Display("pfd.png",   -0.62, 0.795)
Display("mfd.png",   -0.36, 0.795)
Display("eicas.png",  0.00, 0.795)
Display("mfd.png",    0.36, 0.795)
Display("pfd.png",    0.62, 0.795)

// standby attitude display and clock between the displays
union {
  object { Round_Box(<-0.045, -0.045, -0.02>, <0.045, 0.045, 0>, 0.004, 0) texture { T_Bezel } }
  box {
    <-0.035, -0.035, -0.0205>, <0.035, 0.035, -0.02>
    texture {
      pigment { gradient y color_map { [0.5 rgb <0.18, 0.48, 0.90>] [0.5 rgb <0.55, 0.36, 0.18>] } scale 0.07 translate -0.035 * y }
      finish { F_Screen }
    }
  }
  translate <-0.18, 0.895, 0.86>
}
union {
  object { Round_Box(<-0.032, -0.032, -0.02>, <0.032, 0.032, 0>, 0.004, 0) texture { T_Bezel } }
  box { <-0.022, -0.008, -0.0205>, <0.022, 0.008, -0.02> texture { pigment { rgb <0.25, 0.95, 0.35> } finish { F_Screen } } }
  translate <0.18, 0.905, 0.86>
}

// knobs and switches along the lower panel
#declare I = 0;
#while (I < 14)
  #if (I != 6 & I != 7)
    Knob(-0.78 + I * 0.12, 0.56, 0.86, 0.011)
    Toggle(-0.74 + I * 0.12, 0.60, 0.86)
  #end
  #declare I = I + 1;
#end

// control wheels on their columns
#macro Yoke(X)
  union {
    cylinder { <0, 0.575, 0.86>, <0, 0.575, 0.62>, 0.022 texture { T_Metal } }
    object { Round_Box(<-0.05, 0.545, 0.585>, <0.05, 0.605, 0.625>, 0.012, 0) }
    cylinder { <-0.13, 0.575, 0.605>, <0.13, 0.575, 0.605>, 0.018 }
    sphere { <-0.13, 0.575, 0.605>, 0.018 }
    sphere { < 0.13, 0.575, 0.605>, 0.018 }
    cylinder { <-0.13, 0.575, 0.605>, <-0.15, 0.70, 0.60>, 0.021 }
    cylinder { < 0.13, 0.575, 0.605>, < 0.15, 0.70, 0.60>, 0.021 }
    sphere { <-0.15, 0.70, 0.60>, 0.021 }
    sphere { < 0.15, 0.70, 0.60>, 0.021 }
    texture { T_Knob }
    translate X * x
  }
#end
Yoke(-0.49)
Yoke(0.49)

// ---------------------------------------------------------------- centre pedestal
prism {
  linear_sweep linear_spline
  -0.16, 0.16, 7,
  <-0.10, 0>, <-0.10, 0.56>, <0.00, 0.60>, <0.36, 0.62>, <0.86, 0.66>, <0.86, 0>, <-0.10, 0>
  matrix <0, 0, 1,  1, 0, 0,  0, 1, 0,  0, 0, 0>
  texture { T_Panel }
}

// the two control display units on the forward pedestal, tilted toward the crew
#declare Ped_Fwd = vnormalize(<0, 0.04, 0.50>);
#declare Ped_Up  = vnormalize(<0, 0.50, -0.04>);
#macro Cdu(X)
  union {
    object { Round_Box(<-0.074, -0.096, -0.012>, <0.074, 0.096, 0.004>, 0.004, 0) texture { T_Bezel } }
    object { Face("cdu.png") scale <0.146, 0.19, 1> translate <-0.073, -0.095, -0.0135> }
    // lay it on the sloping pedestal top, face up and its top edge forward
    matrix <1, 0, 0,  Ped_Fwd.x, Ped_Fwd.y, Ped_Fwd.z,  -Ped_Up.x, -Ped_Up.y, -Ped_Up.z,  X, 0, 0>
    translate <0, 0.624, 0.52>
  }
#end
Cdu(-0.078)
Cdu(0.078)

// radio panel between the displays' feet and the control display units
union {
  box { <-0.15, 0, -0.10>, <0.15, 0.004, 0.10> texture { T_Bezel } }
  #declare I = 0;
  #while (I < 4)
    box { <-0.13 + I * 0.07, 0.004, 0.02>, <-0.08 + I * 0.07, 0.005, 0.045> texture { pigment { rgb <1.0, 0.55, 0.08> } finish { F_Screen } } }
    cylinder { <-0.105 + I * 0.07, 0.004, -0.04>, <-0.105 + I * 0.07, 0.022, -0.04>, 0.011 texture { T_Knob } }
    #declare I = I + 1;
  #end
  rotate -4.6 * x
  translate <0, 0.652, 0.735>
}

// throttle quadrant
#declare Ped_Aft_Top = 0.61;
box { <-0.12, Ped_Aft_Top - 0.02, 0.08>, <-0.085, Ped_Aft_Top + 0.003, 0.34> texture { T_Bezel } }
box { <-0.05, Ped_Aft_Top - 0.02, 0.08>, < 0.05, Ped_Aft_Top + 0.003, 0.34> texture { T_Bezel } }
box { < 0.085, Ped_Aft_Top - 0.02, 0.08>, < 0.12, Ped_Aft_Top + 0.003, 0.34> texture { T_Bezel } }

#macro Thrust_Lever(X)
  union {
    cylinder { <X, Ped_Aft_Top - 0.01, 0.17>, <X, 0.765, 0.215>, 0.006 texture { T_Metal } }
    object { Round_Box(<X - 0.03, 0.755, 0.195>, <X + 0.03, 0.795, 0.24>, 0.014, 0) texture { T_Knob } }
    // white grip band across the back of the knob
    box { <X - 0.029, 0.772, 0.1935>, <X + 0.029, 0.778, 0.195> texture { pigment { rgb 0.85 } finish { F_Satin } } }
  }
#end
Thrust_Lever(-0.034)
Thrust_Lever(0.034)

// speed brake lever on the left, flap lever with its aerofoil knob on the right
union {
  cylinder { <-0.10, Ped_Aft_Top, 0.16>, <-0.10, 0.70, 0.17>, 0.005 texture { T_Metal } }
  object { Round_Box(<-0.118, 0.69, 0.15>, <-0.082, 0.715, 0.19>, 0.008, 0) texture { T_Knob } }
}
union {
  cylinder { <0.10, Ped_Aft_Top, 0.22>, <0.10, 0.70, 0.23>, 0.005 texture { T_Metal } }
  object { Round_Box(<0.078, 0.695, 0.205>, <0.122, 0.71, 0.255>, 0.006, 0) texture { pigment { rgb <0.82, 0.82, 0.80> } finish { F_Satin } } }
}

// trim and parking brake controls at the aft end
Knob(-0.07, 0.60, 0.02, 0.015)
Knob( 0.07, 0.60, 0.02, 0.015)

// ---------------------------------------------------------------- crew seats
#declare T_Shell = texture { pigment { rgb <0.30, 0.23, 0.15> } finish { F_Leather } normal { wrinkles 0.05 scale 0.04 } }

#macro Seat(X)
  union {
    // cushion
    object { Round_Box(<-0.25, 0.40, -0.40>, <0.25, 0.52, 0.12>, 0.05, 0) }
    // back, reclined about the seat pivot
    union {
      // centre panel and the two raised side wings
      object { Round_Box(<-0.16, 0.52, -0.42>, <0.16, 1.04, -0.31>, 0.04, 0) }
      object { Round_Box(<-0.245, 0.52, -0.44>, <-0.155, 1.07, -0.26>, 0.045, 0) }
      object { Round_Box(< 0.155, 0.52, -0.44>, < 0.245, 1.07, -0.26>, 0.045, 0) }
      // rear cover with a map pocket
      object { Round_Box(<-0.23, 0.54, -0.452>, <0.23, 1.05, -0.41>, 0.03, 0) texture { T_Shell } }
      object { Round_Box(<-0.17, 0.58, -0.462>, <0.17, 0.80, -0.44>, 0.015, 0) texture { T_Shell } }
      // headrest on two posts
      object { Round_Box(<-0.135, 1.11, -0.43>, <0.135, 1.26, -0.32>, 0.05, 0) }
      object { Round_Box(<-0.128, 1.183, -0.436>, <0.128, 1.187, -0.314>, 0.002, 0) texture { T_Shell } }
      cylinder { <-0.07, 1.02, -0.375>, <-0.07, 1.13, -0.375>, 0.008 texture { T_Metal } }
      cylinder { < 0.07, 1.02, -0.375>, < 0.07, 1.13, -0.375>, 0.008 texture { T_Metal } }
      // shoulder harness coming out of the top of the back
      union {
        box { <-0.115, 1.035, -0.40>, <-0.075, 1.046, -0.31> }
        box { <-0.115, 0.70, -0.316>, <-0.075, 1.046, -0.306> }
        box { < 0.075, 1.035, -0.40>, < 0.115, 1.046, -0.31> }
        box { < 0.075, 0.70, -0.316>, < 0.115, 1.046, -0.306> }
        texture { T_Strap }
      }
      translate <0, -0.5, 0.35>
      rotate -9 * x
      translate <0, 0.5, -0.35>
    }
    texture { T_Leather }
    translate X * x
  }
#end
Seat(-0.48)
Seat(0.48)
