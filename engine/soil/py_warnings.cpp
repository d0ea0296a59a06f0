#include "engine/soil/py_warnings.h"

#include <string>

#include "engine/report/edit_descriptors.h"

namespace zanto {

namespace {
constexpr std::string_view kDashedWarning =
    "       --------------------WARNING----------------------";
}  // namespace

void WriteZeroFrictionWarning(Channel& c, std::string_view soil) {
  c.WriteLine("");
  c.WriteLine(kDashedWarning);
  c.WriteLine("       THE FRICTION ANGLE IS 0 FOR " + std::string(soil) + " ACCORING TO THE INPUT");
  c.WriteLine("       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.");
}

void WriteSiltSlopeWarning(Channel& c) {
  c.WriteLine("");
  c.WriteLine("");
  c.WriteLine("       WARNING-------The Angle of the slope can not");
  c.WriteLine("                     be greater than the internal  ");
  c.WriteLine("                     friction angle of the silt.   ");
  c.WriteLine("");
}

void WriteWeakRockStrengthWarning(Channel& c) {
  c.WriteLine("");
  c.WriteLine(kDashedWarning);
  c.WriteLine("       THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK ");
  c.WriteLine("       ACCORDING TO THE INPUT DATA.");
  c.WriteLine("       PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.");
}

void WriteUserCurvesExtentWarning(Channel& c) {
  c.WriteLine("");
  c.WriteLine("");
  c.WriteLine("     P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE");
}

void WriteSmallDeflectionWarning(Channel& c, double ei) {
  c.WriteLine("");
  c.WriteLine("                             **** WARNING ****");
  c.WriteLine("     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM");
  c.WriteLine("     USED A SOIL MODULUS OF " + FormatE(12, 4, ei));
}

}  // namespace zanto
