{ fpc_projekt.pas: writes the project text member of the network tests' small project with Free Pascal's own
  Writeln, so the number forms and line ends of the expected file come from Pascal's runtime.
  The values must match Projekt() in tests/network/projekt_test.cpp. Usage: fpc_projekt <output file> }
program fpc_projekt;
{$mode objfpc}{$H+}
uses sysutils;

var
  f: text;

function D(bits: qword): double;
var
  v: double absolute bits;
begin
  D := v;
end;

function S(bits: longword): single;
var
  v: single absolute bits;
begin
  S := v;
end;

procedure Wlot(dn: double; const ozn, typ: string; rzd, kat: double);
begin
  Writeln(f, dn); Writeln(f, ozn); Writeln(f, typ); Writeln(f, dn); Writeln(f, rzd); Writeln(f, kat);
end;

procedure PustyWlot;
begin
  Wlot(0.0, '', '', 0.0, 0.0);
end;

{ The common lines of an element up to the two dash patterns; the patterns themselves follow. }
procedure Naglowek(rodzaj: byte; warstwa, l, t, r, b: longint; grubosc: byte; kolor: longint; kodPiora: byte;
  skalaWzoru, skalaTypu: double);
begin
  Writeln(f, rodzaj); Writeln(f, warstwa);
  Writeln(f, l); Writeln(f, t); Writeln(f, r); Writeln(f, b);
  Writeln(f, grubosc); Writeln(f, kolor); Writeln(f, kodPiora);
  Writeln(f, skalaWzoru); Writeln(f, skalaTypu);
end;

procedure BezWzorow;
begin
  Writeln(f, 0); Writeln(f, 0);
end;

procedure Punkty(const xy: array of double);
var
  i: integer;
begin
  Writeln(f, 'Punkty');
  Writeln(f, Length(xy) div 2 - 1);
  for i := 0 to High(xy) do
    Writeln(f, xy[i]);
end;

procedure Wypelnienie(skala, kolor: longint; kodPedzla: byte; obrot: word; sx, sy: double);
begin
  Writeln(f, skala); Writeln(f, kolor); Writeln(f, kodPedzla); Writeln(f, obrot); Writeln(f, sx); Writeln(f, sy);
end;

var
  kat: double;
  i: integer;
begin
  Assign(f, ParamStr(1));
  Rewrite(f);
  SetTextLineEnding(f, #13#10);
  Writeln(f, 'KWT-NV : Projekt');
  Writeln(f, 'Studnie');
  Writeln(f, 2);

  { manhole 1: channel follows the clock }
  Writeln(f, 0); Writeln(f, 1234); Writeln(f, -42);
  Writeln(f, double(1234.5)); Writeln(f, double(-42.25)); Writeln(f, double(121.5)); Writeln(f, double(118.75));
  Writeln(f, 'S1 Łódź'); Writeln(f, 'Studnia DN1000 żelbetowa'); Writeln(f, 'Łódź'); Writeln(f, '1000');
  Writeln(f, 0); Writeln(f, '');
  Wlot(200.0, '', 'PVC-U lita', 118.75, 0.0);
  Wlot(160.0, 'W1', 'PP ścianka strukturalna', 119.0, 90.5);
  for i := 2 to 5 do PustyWlot;
  Wlot(250.0, '', 'Kamionka', D($3FD5555555555555), 0.0);
  PustyWlot; PustyWlot;
  Wlot(315.0, 'W3', 'PE', 118.0625, -45.0);
  PustyWlot; PustyWlot;

  { manhole 2: prefabricated channel base }
  Writeln(f, 3); Writeln(f, 0); Writeln(f, 7);
  Writeln(f, D($3FB999999999999A)); Writeln(f, double(7.0)); Writeln(f, D($8000000000000000));
  Writeln(f, D($7E37E43C8800759C));
  Writeln(f, 'Ż-2'); Writeln(f, 'Zbiornik'); Writeln(f, 'Studnia_Ż'); Writeln(f, '1200');
  Writeln(f, 1); Writeln(f, 'Kineta 90° ąę');
  for i := 0 to 5 do PustyWlot;
  Wlot(400.0, '', 'GRP', 2.5, 0.0);
  Wlot(200.0, 'A', 'PVC', 3.25, 270.0);
  for i := 2 to 5 do PustyWlot;

  Writeln(f, 'Podklad');
  Writeln(f, 'Jest');
  kat := 12.6;
  Writeln(f, FormatFloat('0', kat));
  Writeln(f, 'Elementy');
  Writeln(f, 13);

  { 1: point }
  Naglowek(1, 3, 10, 20, 10, 20, 1, 255, 0, 1.0, 0.0); BezWzorow;
  Punkty([10.0, 20.0]);
  { 2: line, pen style 1 (code 2), both dash patterns }
  Naglowek(2, -1, 0, 0, 100, 50, 2, 65280, 2, 2.5, 1.5);
  Writeln(f, 2); Writeln(f, single(15.0)); Writeln(f, single(5.0));
  Writeln(f, 3); Writeln(f, S($3DCCCCCD)); Writeln(f, single(2.25)); Writeln(f, single(-2.5));
  Writeln(f, double(0.0)); Writeln(f, 'KRESKOWA');
  Punkty([0.0, 0.0, 100.0, 50.0]);
  { 3: polyline, pen style 2 (code 1) }
  Naglowek(3, 0, 0, 0, 30, 40, 1, 0, 1, 1.0, 1.0); BezWzorow;
  Writeln(f, double(12.5)); Writeln(f, '');
  Punkty([0.0, 0.0, 30.0, 0.0, 30.0, 40.0]);
  { 4: rectangle, pen style 3, clear brush (code 7) }
  Naglowek(4, 0, 0, 0, 100, 50, 1, 0, 3, 1.0, 1.0); BezWzorow;
  Wypelnienie(100, 16777215, 7, 0, 50.0, 25.0);
  Punkty([0.0, 0.0, 100.0, 0.0, 100.0, 50.0, 0.0, 50.0]);
  { 5: ellipse turned by 30 degrees, pen style 4, brush 5 (code 3); stored without points }
  Naglowek(5, 0, 160, 80, 240, 120, 1, 0, 4, 1.0, 1.0); BezWzorow;
  Wypelnienie(100, 33023, 3, 30, 200.0, 100.0);
  Writeln(f, double(40.0)); Writeln(f, double(20.0));
  Writeln(f, 'Brak punktów');
  { 6: polygon, pen style 5, brush 6 (code 5), a negative colour }
  Naglowek(6, 0, 0, 0, 10, 10, 1, 0, 5, 1.0, 1.0); BezWzorow;
  Wypelnienie(-3, -2147483643, 5, 45, D($3FD5555555555555), D($8000000000000000));
  Punkty([0.0, 0.0, 10.0, 0.0, 5.0, 10.0]);
  { 7: round rectangle, pen style 7 (code 6) }
  Naglowek(7, 0, 0, 0, 0, 0, 1, 0, 6, 1.0, 1.0); BezWzorow;
  Punkty([0.0, 0.0, 20.0, 10.0, 4.0, 4.0]);
  { 8: arc }
  Naglowek(8, 2, 0, 0, 30, 30, 3, 16711680, 0, 1.0, 1.0); BezWzorow;
  Writeln(f, double(30.0)); Writeln(f, 'Łuk');
  Punkty([30.0, 0.0, D($4035355339059327), D($4035355339059327), 0.0, 30.0]);
  { 9: pie }
  Naglowek(9, 0, 0, 0, 0, 0, 1, 0, 1, 1.0, 1.0); BezWzorow;
  Punkty([0.0, 0.0, 20.0, 20.0, 20.0, 10.0, 10.0, 20.0]);
  { 10: chord }
  Naglowek(10, 0, 0, 0, 0, 0, 1, 0, 0, 1.0, 1.0); BezWzorow;
  Punkty([0.0, 0.0, 20.0, 20.0, 20.0, 10.0, 10.0, 20.0]);
  { 11: text }
  Naglowek(11, 0, 5, 5, 60, 30, 1, 128, 0, 0.0, 0.0); BezWzorow;
  Writeln(f, 15); Writeln(f, 3450); Writeln(f, 900); Writeln(f, 25); Writeln(f, 0); Writeln(f, 400);
  Writeln(f, 1); Writeln(f, 0); Writeln(f, 1); Writeln(f, 238); Writeln(f, 1);
  Writeln(f, 'Arial Narrow'); Writeln(f, 'Rzędna 118,75 m n.p.m.');
  Punkty([5.0, 5.0, 5.0, 30.0, 60.0, 30.0, 60.0, 5.0]);
  { 12: framed label }
  Naglowek(12, 0, 0, 0, 40, 10, 1, 0, 0, 1.0, 1.0); BezWzorow;
  Punkty([0.0, 0.0, 40.0, 0.0, 40.0, -10.0, 0.0, -10.0, 2.0, -2.0]);
  { 13: dimension }
  Naglowek(13, 0, 0, 0, 100, 10, 1, 0, 0, 1.0, 1.0); BezWzorow;
  Punkty([0.0, 0.0, 100.0, 0.0, 5.0, 2.0, 5.0, -2.0, 95.0, 2.0, 95.0, -2.0, 50.0, 10.0]);
  { 50: marker, no points }
  Naglowek(50, 0, 0, 0, 0, 0, 1, 0, 0, 1.0, 1.0); BezWzorow;
  Writeln(f, 'Brak punktów');
  Close(f);
end.
