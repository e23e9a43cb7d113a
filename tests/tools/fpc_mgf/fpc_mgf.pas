{ fpc_mgf.pas: writes the drawing of tests/drawing/pliki_test.cpp as an MGF file and as the variant without framed
  labels, with Free Pascal's own Writeln, so that the number forms and line ends come from Pascal's runtime.
  Usage: fpc_mgf <MGF file> <variant file> }
program fpc_mgf;
{$mode objfpc}{$H+}

var
  f: text;
  podklad: boolean;

procedure Naglowek(rodzaj: byte; warstwa, l, t, r, b: longint; grubosc: byte; kolor: longint; kodPiora: byte);
begin
  Writeln(f, rodzaj); Writeln(f, warstwa);
  Writeln(f, l); Writeln(f, t); Writeln(f, r); Writeln(f, b);
  Writeln(f, grubosc); Writeln(f, kolor); Writeln(f, kodPiora);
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
  if not podklad then Writeln(f, skala);
  Writeln(f, kolor); Writeln(f, kodPedzla); Writeln(f, obrot); Writeln(f, sx); Writeln(f, sy);
end;

procedure Rysunek;
begin
  Writeln(f, 'Elementy');
  if podklad then Writeln(f, 12) else Writeln(f, 13);
  { 1: point }
  Naglowek(1, 3, 10, 20, 10, 20, 1, 255, 0);
  Punkty([10.0, 20.0]);
  { 2: line, pen style 1 (code 2) }
  Naglowek(2, -1, 0, 0, 100, 50, 2, 65280, 2);
  Writeln(f, double(0.0)); Writeln(f, 'KRESKOWA');
  Punkty([0.0, 0.0, 100.0, 50.0]);
  { 3: polyline, pen style 2 (code 1) }
  Naglowek(3, 0, 0, 0, 30, 40, 1, 0, 1);
  Writeln(f, double(12.5)); Writeln(f, '');
  Punkty([0.0, 0.0, 30.0, 0.0, 30.0, 40.0]);
  { 4: rectangle, pen style 3, clear brush (code 7) }
  Naglowek(4, 0, 0, 0, 100, 50, 1, 0, 3);
  Wypelnienie(100, 16777215, 7, 0, 50.0, 25.0);
  Punkty([0.0, 0.0, 100.0, 0.0, 100.0, 50.0, 0.0, 50.0]);
  { 5: ellipse turned by 30 degrees, pen style 4, brush 5 (code 3); stored without points }
  Naglowek(5, 0, 160, 80, 240, 120, 1, 0, 4);
  Wypelnienie(100, 33023, 3, 30, 200.0, 100.0);
  Writeln(f, double(40.0)); Writeln(f, double(20.0));
  Writeln(f, 'Brak punktów');
  { 6: polygon, pen style 6 (code 7), brush 6 (code 5), a negative colour }
  Naglowek(6, 0, 0, 0, 10, 10, 1, 0, 7);
  Wypelnienie(-3, -2147483643, 5, 45, 5.0, 3.3333333333333335);
  Punkty([0.0, 0.0, 10.0, 0.0, 5.0, 10.0]);
  { 7: round rectangle, pen style 7 (code 6), hatch 7 (code 6) }
  Naglowek(7, 0, 0, 0, 20, 10, 1, 0, 6);
  if podklad then begin Writeln(f, 12632256); Writeln(f, 6); end;
  Punkty([0.0, 0.0, 20.0, 10.0, 4.0, 4.0]);
  { 8: arc }
  Naglowek(8, 2, 0, 0, 30, 30, 3, 16711680, 0);
  Writeln(f, double(30.0)); Writeln(f, 'Łuk');
  Punkty([30.0, 0.0, 21.213203435596427, 21.213203435596427, 0.0, 30.0]);
  { 9: pie, solid brush }
  Naglowek(9, 0, 0, 0, 20, 20, 1, 0, 1);
  if podklad then begin Writeln(f, 255); Writeln(f, 0); end;
  Punkty([0.0, 0.0, 20.0, 20.0, 20.0, 10.0, 10.0, 20.0]);
  { 10: chord, brush 2 (code 1) }
  Naglowek(10, 0, 0, 0, 20, 20, 1, 0, 0);
  if podklad then begin Writeln(f, 65535); Writeln(f, 1); end;
  Punkty([0.0, 0.0, 20.0, 20.0, 20.0, 10.0, 10.0, 20.0]);
  { 11: text }
  Naglowek(11, 0, 5, 5, 60, 30, 1, 128, 0);
  Writeln(f, 15); Writeln(f, 3450); Writeln(f, 900); Writeln(f, 25); Writeln(f, 0); Writeln(f, 400);
  Writeln(f, 1); Writeln(f, 0); Writeln(f, 1); Writeln(f, 238); Writeln(f, 1);
  Writeln(f, 'Arial Narrow'); Writeln(f, 'Rzędna 118,75 m n.p.m.');
  Punkty([5.0, 5.0, 5.0, 30.0, 60.0, 30.0, 60.0, 5.0]);
  { 12: framed label, left out of the variant }
  if not podklad then begin
    Naglowek(12, 0, 0, 0, 40, 10, 1, 0, 0);
    Punkty([0.0, 0.0, 40.0, 0.0, 40.0, -10.0, 0.0, -10.0, 2.0, -2.0]);
  end;
  { 13: dimension }
  Naglowek(13, 0, 0, 0, 100, 10, 1, 0, 0);
  if podklad then begin
    Writeln(f, 0); Writeln(f, 12); Writeln(f, 800); Writeln(f, 1); Writeln(f, 1);
    Writeln(f, 'Arial Narrow'); Writeln(f, '100,00');
  end;
  Punkty([0.0, 0.0, 100.0, 0.0, 5.0, 2.0, 5.0, -2.0, 95.0, 2.0, 95.0, -2.0, 50.0, 10.0]);
  { 50: marker, no points }
  Naglowek(50, 0, 0, 0, 0, 0, 1, 0, 0);
  Writeln(f, 'Brak punktów');
end;

procedure Plik(const nazwa: string; wariant: boolean);
begin
  podklad := wariant;
  Assign(f, nazwa);
  Rewrite(f);
  SetTextLineEnding(f, #13#10);
  Rysunek;
  Close(f);
end;

begin
  Plik(ParamStr(1), false);
  Plik(ParamStr(2), true);
end.
