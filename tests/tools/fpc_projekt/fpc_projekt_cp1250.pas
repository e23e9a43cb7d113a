{ fpc_projekt_cp1250.pas: writes a project text member in CP1250, as older programs wrote it, with Free Pascal's own
  Writeln. Lines such as "STUDNIA RÓŻNICOWA" (R D3 AF N) and "DÓŁ 2" (D D3 A3) are valid UTF-8 on their own; other
  lines of the member ("żelbetowa", "Łódź") are plainly CP1250. Short strings are written byte for byte.
  The values must match tests/network/kodowanie_test.cpp. Usage: fpc_projekt_cp1250 <output file> }
program fpc_projekt_cp1250;
{$mode objfpc}{$H-}

const
  Roznicowa = 'STUDNIA R'#$D3#$AF'NICOWA';
  Dol = 'D'#$D3#$A3' 2';
  Zelbet = 'Studnia DN1000 '#$BF'elbetowa';
  Lodz = #$A3#$F3'd'#$9F;
  Kolko = 'K'#$D3#$A3'KO '#$D3#$AF'';

var
  f: text;
  i: integer;

procedure Wlot(dn: double; const ozn, typ: shortstring; rzd, kat: double);
begin
  Writeln(f, dn); Writeln(f, ozn); Writeln(f, typ); Writeln(f, dn); Writeln(f, rzd); Writeln(f, kat);
end;

procedure Studnia(x, y: longint; const ozn, typ, konfiguracja: shortstring; const oznWlotu: shortstring);
begin
  Writeln(f, 0); Writeln(f, x); Writeln(f, y);
  Writeln(f, double(x)); Writeln(f, double(y)); Writeln(f, double(121.5)); Writeln(f, double(118.75));
  Writeln(f, ozn); Writeln(f, typ); Writeln(f, konfiguracja); Writeln(f, '1000');
  Writeln(f, 0); Writeln(f, '');
  Wlot(200.0, oznWlotu, 'PVC '#$9C'cianka', 118.75, 90.0);
  for i := 1 to 11 do Wlot(0.0, '', '', 0.0, 0.0);
end;

procedure Tekst(l, t: longint; const czcionka, napis: shortstring);
begin
  Writeln(f, 11); Writeln(f, 0);
  Writeln(f, l); Writeln(f, t); Writeln(f, l + 55); Writeln(f, t + 25);
  Writeln(f, 1); Writeln(f, 128); Writeln(f, 0); Writeln(f, double(0.0)); Writeln(f, double(0.0));
  Writeln(f, 0); Writeln(f, 0);
  Writeln(f, 15); Writeln(f, 0); Writeln(f, 0); Writeln(f, 25); Writeln(f, 0); Writeln(f, 400);
  Writeln(f, 0); Writeln(f, 0); Writeln(f, 0); Writeln(f, 238); Writeln(f, 1);
  Writeln(f, czcionka); Writeln(f, napis);
  Writeln(f, 'Punkty'); Writeln(f, 3);
  Writeln(f, double(l)); Writeln(f, double(t)); Writeln(f, double(l)); Writeln(f, double(t + 25));
  Writeln(f, double(l + 55)); Writeln(f, double(t + 25)); Writeln(f, double(l + 55)); Writeln(f, double(t));
end;

begin
  Assign(f, ParamStr(1));
  Rewrite(f);
  SetTextLineEnding(f, #13#10);
  Writeln(f, 'KWT-NV : Projekt');
  Writeln(f, 'Studnie');
  Writeln(f, 2);
  Studnia(1234, -42, Roznicowa, Zelbet, Lodz, Dol);
  Studnia(1300, -80, Dol, Kolko, Roznicowa, Roznicowa);
  Writeln(f, 'Podklad');
  Writeln(f, 'Jest');
  Writeln(f, 0);
  Writeln(f, 'Elementy');
  Writeln(f, 1);
  Tekst(5, 5, Kolko, Roznicowa);
  Tekst(7, 40, 'Arial', Dol);
  Close(f);
end.
