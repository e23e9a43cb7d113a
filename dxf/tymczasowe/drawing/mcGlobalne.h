// mcGlobalne.h: stand-in for the settings until they land.
#pragma once
inline double WspolczynnikDXF = 10.0;
inline double WspolczynnikTekstu = 0.7;
