// The results of `zanto section` as tables of text.
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "frontend/section_output.h"

namespace zanto::frontend {

namespace {

using namespace zanto::sections;

// A number in `width` columns with 5 significant digits; "-" when it is
// not finite or not there.
std::string Cell(double v, int width = 12, bool present = true) {
  char buf[64];
  if (!present || !std::isfinite(v)) {
    std::snprintf(buf, sizeof buf, "%*s", width, "-");
  } else {
    std::snprintf(buf, sizeof buf, "%*.5g", width, v);
  }
  return buf;
}

std::string Padded(std::string_view s, std::size_t width) {
  std::string out(s);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

void Row(std::ostream& out, std::string_view label, double v, std::string_view unit,
         bool present = true) {
  out << "  " << Padded(label, 40) << Cell(v, 14, present) << "  " << unit << "\n";
}

void Diagram(std::ostream& out, const Interaction& d, const UnitLabels& u) {
  char head[200];
  const std::string pn = "Pn (" + std::string(u.force) + ")",
                    mn = "Mn (" + std::string(u.moment) + ")";
  std::snprintf(head, sizeof head, "  %14s%14s%12s%12s%12s%12s   %s\n", pn.c_str(), mn.c_str(),
                "eps_t", "phi", "phi Pn", "phi Mn", "point");
  out << head;
  for (const InteractionPoint& p : d) {
    out << "  " << Cell(p.p, 14) << Cell(p.m, 14) << Cell(p.eps_t, 12, p.has_strain)
        << Cell(p.phi_p, 12) << Cell(p.design_p, 12) << Cell(p.design_m, 12) << "   " << p.tag
        << "\n";
  }
}

void Curve(std::ostream& out, const CurveResult& c, const UnitLabels& u) {
  const MomentCurvature& m = c.curve;
  out << "\n  Moment-curvature at P = " << Cell(m.axial_load, 0) << " " << u.force << "\n";
  if (!c.ok) {
    out << "    " << c.error << "\n";
    return;
  }
  auto key = [&](const char* name, const KeyPoint& k) {
    out << "    " << Padded(name, 14);
    if (k.found)
      out << "M = " << Cell(k.moment, 0) << " " << u.moment << ", phi = " << Cell(k.curvature, 0)
          << " " << u.curvature << " (" << k.what << ")\n";
    else
      out << k.what << "\n";
  };
  key("cracking", m.cracking);
  key("first yield", m.first_yield);
  key("ultimate", m.ultimate);
  out << "    EI initial " << Cell(m.ei_initial, 0);
  if (m.first_yield.found) out << ", EI at first yield " << Cell(m.ei_yield, 0);
  out << "\n      curvature (" << u.curvature << ")   moment (" << u.moment
      << ")   strain top   strain bottom\n";
  for (const CurvePoint& p : m.points)
    out << "    " << Cell(p.curvature, 14) << Cell(p.moment, 14) << Cell(p.strain_top, 14)
        << Cell(p.strain_bottom, 14) << "\n";
  for (const SecantRow& s : c.secants)
    out << "    secant EI at M = " << Cell(s.moment, 0) << ": "
        << (s.reached ? Cell(s.ei, 0) : std::string("not reached")) << "\n";
}

void Shear(std::ostream& out, const ShearStrength& s, const UnitLabels& u) {
  if (!s.given) {
    out << "  shear strength: not given for this section\n";
    return;
  }
  Row(out, "shear strength Vn", s.vn, u.force);
  if (s.vc > 0.0 || s.vs > 0.0) {
    Row(out, "  of it Vc", s.vc, u.force);
    Row(out, "  of it Vs", s.vs, u.force);
  }
  Row(out, "phi Vn (phi " + Cell(s.phi, 0) + ")", s.phi_vn, u.force);
  out << "    " << s.clause << "\n";
}

}  // namespace

void WriteSectionText(const SectionResults& r, std::ostream& out) {
  const SectionDefinition& s = r.section;
  const UnitLabels u = Labels(s.units);
  const std::string area = std::string(u.length) + "2", inertia = std::string(u.length) + "4";
  const std::string rigidity = std::string(u.force) + "-" + std::string(u.length) + "2";
  out << "Section " << s.name << " (" << TypeName(s.type) << "), units " << u.force << " and "
      << u.length << ", design code " << CodeName(s.code) << "\n\n";
  const SectionProperties& p = r.properties;
  Row(out, "gross area A", p.area, area);
  Row(out, "axial rigidity EA (uncracked)", p.ea, u.force);
  if (p.concrete_area > 0.0) Row(out, "reinforcement ratio", p.reinforcement_ratio, "");
  Row(out, "torsional rigidity GJ", s.torsional_rigidity, rigidity);
  if (s.code == DesignCode::kAci318) {
    out << "\n  ACI 318-19, " << (s.transverse == Transverse::kSpiral ? "spiral" : "ties")
        << ": phi " << Cell(r.phi.compression, 0) << " compression-controlled to "
        << Cell(r.phi.tension, 0) << " tension-controlled, eps_ty " << Cell(r.phi.eps_ty, 0)
        << "\n";
    Row(out, "Po (22.4.2.2)", r.aci.po, u.force);
    Row(out, "phi Pn,max (22.4.2.1)", r.aci.phi_pn_max, u.force);
    Row(out, "Pnt (22.4.3.1)", r.aci.pnt, u.force);
    Row(out, "phi Pnt", r.aci.phi_pnt, u.force);
  } else if (s.code == DesignCode::kAisc360) {
    const AiscStrength& a = r.aisc;
    out << "\n  AISC 360-16" << (a.composite ? ", composite" : "") << "\n";
    Row(out, "Pn compression (" + a.compression_clause + ")", a.pn_compression, u.force);
    Row(out, "phi Pn (phi " + Cell(a.phi_c, 0) + ")", a.phi_c * a.pn_compression, u.force);
    Row(out, "Pn tension (" + a.tension_clause + ")", a.pn_tension, u.force);
    Row(out, "phi Pn (phi " + Cell(a.phi_t, 0) + ")", a.phi_t * a.pn_tension, u.force);
  }
  for (Axis a : kAxes) {
    const AxisResults& x = r.axis[static_cast<int>(a)];
    const AxisProperties& ap = p.axis[static_cast<int>(a)];
    out << "\nBending about " << (a == Axis::kZ ? "z" : "y");
    if (x.same_as_z) {
      out << ": as about z (the section is round)\n";
      continue;
    }
    out << "\n";
    Row(out, "gross moment of inertia I", ap.inertia, inertia);
    Row(out, "EI gross", ap.ei_gross, rigidity);
    Row(out, "EI uncracked (transformed)", ap.ei_uncracked, rigidity);
    if (x.at_zero_ok) {
      const MomentCurvature& m = x.at_zero;
      Row(out, "cracking moment Mcr (P = 0)", m.cracking.moment, u.moment, m.cracking.found);
      Row(out, "first yield moment My (P = 0)", m.first_yield.moment, u.moment,
          m.first_yield.found);
      Row(out, "EI cracked My / phi_y", m.ei_yield, rigidity, m.first_yield.found);
      Row(out, "moment at failure (" + std::string(LimitName(m.failure)) + ")", m.ultimate.moment,
          u.moment);
    }
    Row(out, "plastic moment Mp (P = 0)", x.plastic_moment, u.moment);
    Row(out, "nominal moment Mn (P = 0)", x.mn, u.moment);
    Row(out, "design moment phi Mn (P = 0)", x.phi_mn, u.moment, s.code != DesignCode::kNone);
    Shear(out, x.shear, u);
    out << "\n  Interaction diagram\n";
    Diagram(out, x.diagram, u);
    for (const CapacityRow& c : x.capacities) {
      out << "\n  At P = " << Cell(c.p, 0) << " " << u.force << ": Mn " << Cell(c.mn, 0, c.inside)
          << ", phi Mn " << Cell(c.phi_mn, 0, c.design_inside) << " " << u.moment;
      if (c.shear.given)
        out << ", Vn " << Cell(c.shear.vn, 0) << ", phi Vn " << Cell(c.shear.phi_vn, 0);
      out << "\n";
    }
    for (const CurveResult& c : x.curves) Curve(out, c, u);
  }
  for (const std::string& n : r.notes) out << "\nNote: " << n << "\n";
}

}  // namespace zanto::frontend
